// The kill -9 trials: the game binary plays a script that earns diamonds (preference
// commits), sends events (analytics appends) and goes to the background (save writes and
// renames), and strace kills it with SIGKILL at the Nth system call of one kind, for every
// N the script reaches. Each value the game acknowledged before it died (a `dump` line
// printed after the write returned) must be found after a restart.
//
// `make test` runs them on the sanitizer tree's game; `make kill-trials` on the release
// build's. Without strace, or where it may not trace, they are skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/EventsCommand.h"
#include "data/ISaveData.h"
#include "data/SaveGameManager.h"
#include "data/Utility.h"
#include "platform/DeviceIdentifier.h"
#include "platform/FileAnalytics.h"
#include "platform/LocalSaveFileStorage.h"
#include "support/EngineFixture.h"

using namespace blendrix;
namespace fs = std::filesystem;

namespace {

constexpr int LOOPS = 3;        // videos watched, each followed by a trip to the background
constexpr int MAX_POINTS = 40;  // kill points tried per kind, at most
// Without BLENDRIX_KILL_TRIALS=all (as in `make test`), this many points spread over the
// kind's calls, the first and the last among them.
constexpr int SAMPLED_POINTS = 5;
constexpr int LINE_TIMEOUT_MS = 30000;
constexpr int DIAMONDS_PER_VIDEO = 100;

// One kind of write, and the files whose system calls it counts.
struct Kind {
    const char* name;
    const char* syscalls;
    std::vector<std::string> files;  // names in the data folder
};

// A child process with its standard input and output on pipes; stderr goes to a file.
class Child {
public:
    bool Start(const std::vector<std::string>& argv, const std::string& errFile) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return false;
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0)
                dup2(err, 2);
            for (int fd : {in[0], in[1], out[0], out[1]})
                close(fd);
            std::vector<char*> args;
            for (const std::string& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toChild = in[1];
        fromChild = out[0];
        return pid > 0;
    }
    ~Child() {
        CloseInput();
        if (fromChild >= 0)
            close(fromChild);
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // False once the child is gone.
    bool Send(const std::string& text) {
        return toChild >= 0 &&
               write(toChild, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    void CloseInput() {
        if (toChild >= 0)
            close(toChild);
        toChild = -1;
    }
    // The next line, or nothing at the end of the output or after the timeout.
    std::optional<std::string> ReadLine(int timeoutMs) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (const auto nl = buffer.find('\n'); nl != std::string::npos) {
                std::string line = buffer.substr(0, nl);
                buffer.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd ready{fromChild, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1)
                return std::nullopt;
            char chunk[4096];
            const ssize_t n = read(fromChild, chunk, sizeof chunk);
            if (n <= 0)
                return std::nullopt;
            buffer.append(chunk, static_cast<size_t>(n));
        }
    }
    // The exit status, or -1 when it had to be killed after `timeoutMs`.
    int Wait(int timeoutMs) {
        for (int waited = 0; waited < timeoutMs; waited += 10) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            usleep(10000);
        }
        return -1;
    }

private:
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
    std::string buffer;
};

// What the game had acknowledged when it was last heard from.
struct Acknowledged {
    int diamonds = 150;               // a new install's balance
    int savedVideos = 0;              // rewarded videos in the save file
    std::vector<std::string> events;  // the analytics lines written so far
    int dumps = 0;
};

// The script, cut at each `dump`: a chunk is sent whole, then its dump line awaited.
struct Chunk {
    std::string lines;
    int savedVideos;  // what the save holds once the chunk's dump is printed
};

std::vector<Chunk> Script() {
    std::vector<Chunk> chunks;
    chunks.push_back({"wait 2\nclick OnShopDiamondClicked\nwait 1\ndump\n", 0});
    for (int i = 1; i <= LOOPS; ++i) {
        chunks.push_back({"click DiamondVideoWatch\nwait 0.5\nad watch\nwait 2\ndump\n", i - 1});
        chunks.push_back({"pause\nresume\nwait 0.5\ndump\n", i});
    }
    return chunks;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

std::vector<std::string> AnalyticsLines(const std::string& dataDir) {
    std::ifstream in(FileAnalytics::FilePath(dataDir));
    std::stringstream text;
    text << in.rdbuf();
    return Lines(text.str());
}

class KillTrialTest : public EngineFixture {
protected:
    void SetUp() override {
        previousPipe = signal(SIGPIPE, SIG_IGN);  // a killed game closes its end
        const char* root = std::getenv("TMPDIR");
        char pattern[4096];
        std::snprintf(pattern, sizeof pattern, "%s/blendrix-kill-XXXXXX",
                      root != nullptr && *root != '\0' ? root : "/tmp");
        ASSERT_NE(mkdtemp(pattern), nullptr);
        work = pattern;
        if (std::system("strace -qq -o /dev/null -e trace=write true >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "strace is missing or may not trace here";
    }
    void TearDown() override {
        signal(SIGPIPE, previousPipe);
        std::error_code ec;
        fs::remove_all(work, ec);
    }

    std::vector<std::string> Game(const std::string& dataDir) const {
        return {BLENDRIX_EXE,         "--headless", "--seed", "3",        "--ads",
                "fill=1,answer=wait", "--data-dir", dataDir,  "--script", "-"};
    }
    std::vector<std::string> Traced(const Kind& kind, const std::string& dataDir,
                                    std::optional<int> killAt, const std::string& traceFile) const {
        // The leak checker cannot run under a tracer; the sanitizer build's game goes
        // without it here.
        std::vector<std::string> argv = {"strace",
                                         "-f",
                                         "-qq",
                                         "-o",
                                         traceFile,
                                         "-E",
                                         "ASAN_OPTIONS=abort_on_error=1:detect_leaks=0",
                                         std::string("-e") + "trace=" + kind.syscalls};
        // Counting may stop at the traced calls alone; strace 6.1 injects nothing then.
        if (killAt)
            argv.push_back(std::string("-e") + "inject=" + kind.syscalls +
                           ":signal=KILL:when=" + std::to_string(*killAt));
        else
            argv.push_back("--seccomp-bpf");
        for (const std::string& file : kind.files)
            argv.insert(argv.end(), {"-P", dataDir + "/" + file});
        argv.push_back("--");
        for (const std::string& a : Game(dataDir))
            argv.push_back(a);
        return argv;
    }

    // A fresh data folder past the first-launch guide.
    std::string NewFolder(const std::string& name) const {
        const std::string dir = work + "/" + name;
        fs::create_directories(dir);
        const std::string command = std::string(BLENDRIX_EXE) +
                                    " prefs set finishTutorial 1 --data-dir " + dir +
                                    " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return dir;
    }

    // Plays the script chunk by chunk; returns what was acknowledged and whether the game
    // was cut off before the end.
    Acknowledged Play(const std::vector<std::string>& argv, const std::string& dataDir,
                      bool& cutOff, int& status) {
        Acknowledged ack;
        Child child;
        EXPECT_TRUE(child.Start(argv, work + "/stderr.txt"));
        cutOff = false;
        for (const Chunk& chunk : Script()) {
            std::optional<std::string> line;
            if (child.Send(chunk.lines))
                line = child.ReadLine(LINE_TIMEOUT_MS);
            if (!line) {
                cutOff = true;
                break;
            }
            const nlohmann::json dump = nlohmann::json::parse(*line, nullptr, false);
            EXPECT_TRUE(dump.is_object()) << *line;
            if (!dump.is_object())
                break;
            // The game waits for the next line now: what it wrote so far stands.
            ack.diamonds = dump.value("diamonds", 0);
            ack.savedVideos = chunk.savedVideos;
            ack.events = AnalyticsLines(dataDir);
            ++ack.dumps;
        }
        child.CloseInput();
        status = child.Wait(LINE_TIMEOUT_MS);
        return ack;
    }

    // How many system calls of `kind` the whole script makes.
    int Count(const Kind& kind) {
        const std::string dir = NewFolder("count");
        const std::string trace = work + "/count.trace";
        bool cutOff = false;
        int status = 0;
        const Acknowledged ack = Play(Traced(kind, dir, std::nullopt, trace), dir, cutOff, status);
        EXPECT_FALSE(cutOff) << "the untouched script runs to its end";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ack.diamonds, 150 + LOOPS * DIAMONDS_PER_VIDEO);
        std::ifstream in(trace);
        const std::regex call("^[0-9]+ +[a-z0-9]+\\(");
        int calls = 0;
        for (std::string line; std::getline(in, line);)
            calls += std::regex_search(line, call) ? 1 : 0;
        return calls;
    }

    // The rewarded videos the save files hold, read as the game reads them.
    int SavedVideos(const std::string& dataDir) {
        class Record : public ISaveData {
        public:
            nlohmann::ordered_json GetData() override { return nlohmann::ordered_json::object(); }
            void SetData(const std::string& data) override { text = data; }
            void RegisterSaveData() override {
                SaveGameManager::I()->RegisterMandatoryData("ads", this);
            }
            bool DataChanged() const override { return false; }
            void SetDataChanged(bool) override {}
            std::string text;
        } record;
        LocalSaveFileStorage storage(dataDir, DeviceIdentifier::System(), true);
        Utility::UseStorage(&storage);
        record.RegisterSaveData();
        SaveGameManager::I()->Load(true, false);
        SaveGameManager::I()->Forget(&record);
        Utility::UseStorage(nullptr);
        const nlohmann::json doc = nlohmann::json::parse(record.text, nullptr, false);
        return doc.is_object() ? doc.value("RewardAdsViewed", 0) : 0;
    }

    void Trials(const Kind& kind) {
        const int calls = Count(kind);
        ASSERT_GT(calls, 0) << "the script makes no " << kind.name;
        const char* every = std::getenv("BLENDRIX_KILL_TRIALS");
        const int tried = every != nullptr && std::string(every) == "all"
                              ? std::min(calls, MAX_POINTS)
                              : std::min(calls, SAMPLED_POINTS);
        std::vector<int> points;
        for (int i = 0; i < tried; ++i) {
            const int point = tried == 1 ? 1 : 1 + i * (calls - 1) / (tried - 1);
            if (points.empty() || points.back() != point)
                points.push_back(point);
        }
        std::printf("%s: %d calls, killed at %zu of them\n", kind.name, calls, points.size());
        for (const int point : points) {
            SCOPED_TRACE(std::string("killed at ") + kind.name + " " + std::to_string(point) +
                         " of " + std::to_string(calls));
            const std::string dir = NewFolder("trial" + std::to_string(point));
            bool cutOff = false;
            int status = 0;
            const Acknowledged ack =
                Play(Traced(kind, dir, point, work + "/trial.trace"), dir, cutOff, status);
            EXPECT_TRUE(cutOff && status == 128 + SIGKILL)
                << "the game was killed (status " << status << ")";

            // The restart: the game loads everything and goes to the background once, which
            // writes back what it found (a lost ads record would be written as 0).
            Child restart;
            ASSERT_TRUE(restart.Start(Game(dir), work + "/restart.txt"));
            restart.Send("dump\npause\n");
            const std::optional<std::string> line = restart.ReadLine(LINE_TIMEOUT_MS);
            restart.CloseInput();
            EXPECT_EQ(restart.Wait(LINE_TIMEOUT_MS), 0) << "the game starts after the kill";
            ASSERT_TRUE(line.has_value());
            const nlohmann::json after = nlohmann::json::parse(*line, nullptr, false);
            ASSERT_TRUE(after.is_object()) << *line;

            const int diamonds = after.value("diamonds", 0);
            EXPECT_TRUE(diamonds == ack.diamonds || diamonds == ack.diamonds + DIAMONDS_PER_VIDEO)
                << "diamonds " << diamonds << " after acknowledging " << ack.diamonds;
            EXPECT_GE(SavedVideos(dir), ack.savedVideos);

            std::ostringstream out, err;
            EXPECT_EQ(RunEventsCommand(dir, out, err), 0);
            EXPECT_EQ(err.str().find("skipped"), std::string::npos) << err.str();
            const std::vector<std::string> printed = Lines(out.str());
            ASSERT_GE(printed.size(), ack.events.size());
            for (size_t i = 0; i < ack.events.size(); ++i)
                EXPECT_EQ(printed[i], ack.events[i]) << "event " << i;
        }
    }

    std::string work;
    void (*previousPipe)(int) = SIG_DFL;
};

const std::string SAVE = SaveGameManager::MANDATORY_SAVE_NAME;

TEST_F(KillTrialTest, AtEachWriteOfASave) {
    Trials({"save write", "write", {SAVE + ".tmp"}});
}

TEST_F(KillTrialTest, AtEachRenameOfASave) {
    // strace's path filter looks at a rename's first name only: all three are named.
    Trials({"save rename", "rename,renameat,renameat2", {SAVE, SAVE + ".tmp", "_" + SAVE}});
}

TEST_F(KillTrialTest, AtEachWriteOfAPreferenceCommit) {
    Trials({"preference write", "write,pwrite64,pwritev,pwritev2", {"prefs.sqlite3-wal"}});
}

TEST_F(KillTrialTest, AtEachAnalyticsAppend) {
    Trials({"analytics append", "write,writev", {"analytics.jsonl"}});
}

}  // namespace
