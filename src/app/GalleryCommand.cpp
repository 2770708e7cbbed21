/*
 * Runs the game once for each chosen shot and gathers the pictures in one folder with an HTML
 * page. The arguments are parsed first, then the shot table is filtered, and a single loop starts
 * game processes up to the job limit and waits for them to end. Each shot has its own folder under
 * OUTDIR/.data with its prefs, script, remote values and log; a success removes it and a failure
 * leaves it to be read. The environment has to be set before the first start, because the games
 * inherit it.
 */
#include "app/GalleryCommand.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/GalleryShots.h"
#include "app/GameApp.h"
#include "app/PrefsCommand.h"
#include "app/StorePageServer.h"
#include "framework/HtmlText.h"

// Passed to posix_spawn, so the games see the variables that RunGalleryCommand sets and unsets.
extern char** environ;

namespace blendrix {

namespace fs = std::filesystem;

namespace {

constexpr const char* USAGE =
    "usage: blendrix gallery OUTDIR [--only NAME,...] [--jobs N] [--window WxH]\n";

// The most game processes at once; the machine is often shared.
constexpr int MAX_JOBS = 8;

// What the gallery's store page says is published: never this build's version, so a shot
// whose remote values ask for the check shows the update panel.
constexpr const char* STORE_VERSION = "9.9.9";

struct GalleryOptions {
    fs::path outDir;
    // Empty draws the whole table.
    std::vector<std::string> only;
    // 0 stands for "not given" and is replaced by the processor count; Parse refuses a 0 from the
    // user.
    int jobs = 0;
    // Handed to each game process as written; when empty, no --window is passed.
    std::string window;
};

// Empty parts are dropped: "a,,b," gives a and b, and "," gives an empty list, which means no
// filter.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

// Reads left to right and stops at the first error, so `out` may be half filled when this returns
// false. An option given twice keeps its last value. The word after an option is taken as its
// value even if it starts with a dash.
bool Parse(const std::vector<std::string>& args, GalleryOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--only" || a == "--jobs" || a == "--window") {
            if (!hasValue) {
                error = a + " needs a value";
                return false;
            }
            const std::string& v = args[++i];
            if (a == "--only") {
                out.only = SplitCommas(v);
            } else if (a == "--window") {
                out.window = v;
            } else {
                // from_chars does not throw: `ec` catches an empty or overflowing number, and `p`
                // short of the end catches trailing characters, as in "4x".
                auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out.jobs);
                if (ec != std::errc() || p != v.data() + v.size() || out.jobs < 1 ||
                    out.jobs > MAX_JOBS) {
                    error = "--jobs takes a number from 1 to " + std::to_string(MAX_JOBS) +
                            ", not '" + v + "'";
                    return false;
                }
            }
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option '" + a + "'";
            return false;
        } else if (out.outDir.empty()) {
            out.outDir = a;
        } else {
            error = "one output folder only, not also '" + a + "'";
            return false;
        }
    }
    // Also catches an empty string given as the folder, which leaves outDir empty.
    if (out.outDir.empty()) {
        error = "the gallery needs an output folder";
        return false;
    }
    return true;
}

// Lists every chosen shot, failed ones too. The links are relative, so the folder can be moved as
// a whole.
bool WriteIndex(const fs::path& file, const std::vector<GalleryShot>& shots) {
    std::ofstream html(file, std::ios::binary);
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>Blendrix gallery</title>\n<style>\n"
            "body { background: #15171f; color: #e8e8ee; font-family: 'DejaVu Sans', sans-serif; "
            "margin: 24px; }\n"
            "main { display: grid; grid-template-columns: repeat(auto-fill, minmax(280px, 1fr)); "
            "gap: 24px; }\n"
            "figure { margin: 0; }\n"
            "img { width: 100%; border-radius: 6px; box-shadow: 0 2px 12px #0008; }\n"
            "figcaption { margin-top: 8px; font-size: 14px; }\n"
            "figcaption b { display: block; font-size: 12px; color: #9aa0b4; }\n"
            "</style>\n</head>\n<body>\n<h1>Blendrix gallery</h1>\n<main>\n";
    for (const GalleryShot& shot : shots) {
        const std::string name = HtmlText::Escaped(shot.name);
        html << "<figure id=\"" << name << "\"><a href=\"" << name << ".png\"><img src=\"" << name
             << ".png\" alt=\"" << HtmlText::Escaped(shot.caption) << "\"></a><figcaption><b>"
             << name << "</b>" << HtmlText::Escaped(shot.caption) << "</figcaption></figure>\n";
    }
    html << "</main>\n</body>\n</html>\n";
    // A stream that failed to open or to write stays failed, so this one test covers the whole
    // file.
    return static_cast<bool>(html.flush());
}

// The last lines of a shot's log, to say why it failed.
std::string Tail(const fs::path& file, size_t lines) {
    std::ifstream in(file);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    std::string s;
    // Ten lines with a limit of 8 start at index 2. The comparison comes first because the
    // unsigned subtraction would wrap for a log shorter than the limit.
    for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
        s += "    " + all[i] + "\n";
    return s;
}

// A running shot: its process and where it logs.
struct Running {
    // Points into the shot list of RunGalleryCommand, which must not change while games run.
    const GalleryShot* shot;
    fs::path dataDir;
};

// Seeds the shot's fresh data folder and starts its game process; 0 when it could not start.
pid_t Start(const fs::path& exe, const GalleryShot& shot, const GalleryOptions& options,
            const fs::path& dataDir, std::ostream& err) {
    std::error_code ec;
    // A failed shot of an earlier run leaves its folder behind; it is removed so that its old
    // prefs do not leak into this picture. Only the result of creating the folder is checked, as
    // that call overwrites `ec`.
    fs::remove_all(dataDir, ec);
    fs::create_directories(dataDir, ec);
    if (ec) {
        err << "gallery: cannot make " << dataDir.string() << ": " << ec.message() << "\n";
        return 0;
    }
    // Swallows what the prefs command prints on success; its errors still reach `err`.
    std::ostringstream quiet;
    for (const auto& [key, value] : shot.prefs) {
        if (RunPrefsCommand({"set", key, value}, dataDir.string(), quiet, err) != 0) {
            err << "gallery: " << shot.name << ": cannot store " << key << "\n";
            return 0;
        }
    }
    // A picture of the game's own is copied out once the game has ended; the screen then
    // stays in the data folder.
    const fs::path screen =
        shot.picture.empty() ? options.outDir / (shot.name + ".png") : dataDir / "screen.png";
    std::vector<std::string> args = {exe.string(),
                                     "--screenshot",
                                     screen.string(),
                                     "--frames",
                                     std::to_string(std::max(shot.frames, 1)),
                                     "--seed",
                                     std::to_string(shot.seed),
                                     "--data-dir",
                                     dataDir.string()};
    if (!shot.script.empty()) {
        const fs::path script = dataDir / "script.txt";
        // The unnamed stream closes at the end of the statement, so the script is whole on disk
        // before the game starts.
        std::ofstream(script, std::ios::binary) << shot.script;
        args.insert(args.end(), {"--script", script.string()});
    }
    if (!shot.remoteConfig.empty()) {
        const fs::path remote = dataDir / "remote.json";
        std::ofstream(remote, std::ios::binary) << shot.remoteConfig;
        args.insert(args.end(), {"--remote-config", remote.string()});
    }
    if (!shot.ads.empty())
        args.insert(args.end(), {"--ads", shot.ads});
    if (!options.window.empty())
        args.insert(args.end(), {"--window", options.window});
    // These pointers refer to the strings in `args`, which must not change from here until the
    // spawn. The list has to end in a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string log = (dataDir / "log.txt").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the opening of the log: stderr then shares the log with stdout. In the other
    // order it would go to the gallery's own output.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    // Returns an error number rather than setting errno. No child has process id 0, which leaves 0
    // free to report a failed start.
    const int failed = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) {
        err << "gallery: cannot start " << exe.string() << " for " << shot.name << "\n";
        return 0;
    }
    return pid;
}

}  // namespace

int RunGalleryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GalleryOptions options;
    std::string error;
    if (!Parse(args, options, error)) {
        err << "blendrix gallery: " << error << "\n" << USAGE;
        return 2;
    }
    std::vector<GalleryShot> shots = GalleryShots(GameApp::AssetDir() + "/skins");
    if (!options.only.empty()) {
        // Unknown names are refused before anything is created or started. The filter below keeps
        // the table's order and draws a repeated name once: "rules,pause,rules" gives pause, then
        // rules.
        for (const std::string& name : options.only) {
            if (std::none_of(shots.begin(), shots.end(),
                             [&](const GalleryShot& s) { return s.name == name; })) {
                err << "blendrix gallery: no shot named '" << name << "'\n";
                return 2;
            }
        }
        std::erase_if(shots, [&](const GalleryShot& s) {
            return std::find(options.only.begin(), options.only.end(), s.name) ==
                   options.only.end();
        });
    }
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 job; 16
    // processors become 8 jobs.
    if (options.jobs == 0) {
        options.jobs =
            std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MAX_JOBS);
    }
    std::error_code ec;
    // Each shot runs this same program again, found through Linux's /proc wherever it was launched
    // from.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        err << "blendrix gallery: cannot find the game's own program: " << ec.message() << "\n";
        return 1;
    }
    fs::create_directories(options.outDir, ec);
    // This test decides rather than the `ec` of the call above, so a folder that already exists is
    // fine and a plain file of that name is refused.
    if (!fs::is_directory(options.outDir, ec)) {
        err << "blendrix gallery: cannot make the folder " << options.outDir.string() << "\n";
        return 1;
    }
    // Pictures draw offscreen and from the built-in tuning, with no services, so they look
    // the same anywhere.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The final 0 keeps a driver the caller has already chosen, while the store host below is set
    // with 1 and always replaced.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    unsetenv("BLENDRIX_REMOTE_CONFIG");
    unsetenv("BLENDRIX_SERVICES");
    // A local of the whole function, so it outlives every game started below.
    const StorePageServer store(STORE_VERSION);
    // Without the page a version check fails at once (nothing listens on port 9) and the
    // game starts: the update panel's picture then fails its shot rather than the network.
    setenv("BLENDRIX_STORE_HOST",
           store.Origin().empty() ? "http://127.0.0.1:9" : store.Origin().c_str(), 1);

    const auto started = std::chrono::steady_clock::now();
    const fs::path dataRoot = options.outDir / ".data";
    // Keyed by process id, since games may end in another order than they started.
    std::map<pid_t, Running> running;
    std::vector<std::string> failed;
    size_t next = 0;
    // Fills the free places, then waits for one game to end. With 5 shots and 2 jobs, two start at
    // once and each later one starts when a place frees up.
    while (next < shots.size() || !running.empty()) {
        while (next < shots.size() && static_cast<int>(running.size()) < options.jobs) {
            const GalleryShot& shot = shots[next++];
            const fs::path dataDir = dataRoot / shot.name;
            const pid_t pid = Start(exe, shot, options, dataDir, err);
            if (pid == 0)
                failed.push_back(shot.name);
            else
                running.emplace(pid, Running{&shot, dataDir});
        }
        // Reached when the last starts all failed: there is no child to wait for, and the outer
        // condition then ends the loop.
        if (running.empty())
            continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        auto it = running.find(pid);
        // Passes over an interrupted wait and any child that is not a shot.
        if (it == running.end())
            continue;
        // Copied out because erasing the entry destroys it.
        const Running done = it->second;
        running.erase(it);
        // A game killed by a signal has not exited normally and counts as failed.
        bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::string why = "failed";
        if (ok && !done.shot->picture.empty()) {
            // For example, share-picture's screenshot.png becomes OUTDIR/share-picture.png. This
            // has to come before the data folder is removed below.
            fs::copy_file(done.dataDir / done.shot->picture,
                          options.outDir / (done.shot->name + ".png"),
                          fs::copy_options::overwrite_existing, ec);
            ok = !ec;
            why = "wrote no " + done.shot->picture;
        }
        if (ok) {
            fs::remove_all(done.dataDir, ec);
            out << done.shot->name << ".png\n";
        } else {
            failed.push_back(done.shot->name);
            err << "gallery: " << done.shot->name << " " << why << "; its log ("
                << (done.dataDir / "log.txt").string() << ") ends:\n"
                << Tail(done.dataDir / "log.txt", 8);
        }
    }
    fs::remove(dataRoot, ec);  // only when empty: a failed shot's folder stays to be read
    if (!WriteIndex(options.outDir / "index.html", shots)) {
        err << "blendrix gallery: cannot write " << (options.outDir / "index.html").string()
            << "\n";
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A stream of its own, so the fixed one-digit format does not stick to the caller's `out`.
    std::ostringstream took;
    took.precision(1);
    took << std::fixed << seconds;
    // A shot enters `failed` at most once, either at its start or at its end, so the subtraction
    // cannot wrap.
    out << shots.size() - failed.size() << " of " << shots.size() << " pictures in " << took.str()
        << " s with " << options.jobs
        << " at a time; index: " << (options.outDir / "index.html").string() << "\n";
    return failed.empty() ? 0 : 1;
}

}  // namespace blendrix
