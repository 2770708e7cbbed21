/*
 * Drives the headless game from scripts and checks its exit status, the JSON dump lines on the
 * output and the messages on the error stream. Most tests run the game inside the test process
 * through RunScript. One of them lets a bot play on ModelRun, writes its taps and waits down as
 * script lines, then replays them in the game under the same seed and compares the two ends. The
 * last two launch the built executable through a shell, since its standard input and the libraries
 * it loads belong to a process of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "board/ModelRun.h"
#include "data/GameData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/PreferenceStore.h"
#include "support/ShellCommand.h"

using namespace blendrix;

namespace {

struct RunResult {
    int status;
    std::string out, err;
};

RunResult RunScript(const std::string& script, uint64_t seed) {
    Options options;
    options.headless = true;
    options.seed = seed;
    GameApp app(options, std::make_unique<engine::ManualClock>(HeadlessDriver::FPS));
    GameData::Store().SetInt("finishTutorial", 1);  // straight to play, past the first-launch guide
    app.OpenScene();
    std::ostringstream out, err;
    std::istringstream in(script);
    HeadlessDriver driver(app.engine(), out, err);
    const int status = driver.Run(in);
    // The log switch is shared by the whole process and outlives this app, so it is left on for
    // whichever test comes next.
    engine::Log::SetEnabled(true);
    return {status, out.str(), err.str()};
}

// The first dump comes before any tap and so shows TouchToPlay. Tap 1 only starts the run; the
// three later taps shoot into columns 0, 0 and 2, each with 1.5 seconds to land before the next
// line.
const char* const PLAY = R"(# a short run
dump
tap 1
wait 0.5
tap 0
wait 1.5
tap 0
wait 1.5
tap 2
wait 1.5
dump
)";

TEST(HeadlessDriverTest, SameSeedAndScriptGiveTheSameDumps) {
    const RunResult a = RunScript(PLAY, 42);
    const RunResult b = RunScript(PLAY, 42);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    std::istringstream lines(a.out);
    std::string first, last;
    std::getline(lines, first);
    std::getline(lines, last);
    const auto start = nlohmann::json::parse(first);
    const auto end = nlohmann::json::parse(last);
    EXPECT_EQ(start["state"], "TouchToPlay");
    EXPECT_EQ(end["state"], "Playing");
    EXPECT_EQ(end["mode"], "Classic");
    ASSERT_EQ(end["board"].size(), 4u);
    EXPECT_EQ(end["board"][0].size(), 20u);
    for (const char* key :
         {"score", "shownScore", "best", "current", "next", "queue", "rainbowCount", "diamonds",
          "screen", "timeScale", "holderY", "animating", "sameTimeMerges"}) {
        EXPECT_TRUE(end.contains(key)) << key;
    }
    // Empty cells are dumped as null. The shots may merge, so three filled cells cannot be
    // expected, only at least one.
    int landed = 0;
    for (const auto& column : end["board"]) {
        for (const auto& cell : column)
            landed += cell.is_null() ? 0 : 1;
    }
    EXPECT_GE(landed, 1);
}

// A bot's run on the model and the game launched with the same seed hand out the same
// values and leave the same board: the model plays the game's rules, its draws and its
// timing. Each run goes on to its end, past the first diamonds.
TEST(HeadlessDriverTest, ASeededModelRunReplaysInTheGame) {
    int merges = 0, diamonds = 0;
    for (const uint64_t seed : {3u, 42u, 77u}) {
        SCOPED_TRACE(seed);
        engine::Random random(seed);
        ModelRun model(Gamemode::Classic, random);
        model.Start();
        model.Tap(0);  // the tap that starts the run
        std::string script = "tap 0\n";
        // Turns frames into seconds at 60 a second. std::to_string keeps six decimals, so 20
        // frames become "wait 0.333333", and the replay stays in step only if the driver makes 20
        // frames of that again.
        auto wait = [&](int frames) { script += "wait " + std::to_string(frames / 60.0) + "\n"; };
        while (!model.Over()) {
            // Counts all the frames the model spends here, so the script waits exactly as long: 20
            // at first, plus one for each extra Frame(). If the model needs 7 more, the script
            // gets 27 frames, "wait 0.450000".
            int frames = 20;  // a beat between shots, and until the game takes one
            model.Wait(frames);
            for (; !model.ReadyToShoot() && !model.Over(); ++frames)
                model.Frame();
            wait(frames);
            // The run can end during the wait. That wait is already in the script by now, so both
            // sides have played the same time.
            if (model.Over())
                break;
            const BoardRun& run = model.Run();
            int col = -1;
            // Columns with no landing row, or that refuse the shot, are passed over. With landing
            // rows 3, 1, 1, 2 and no equal value below, col goes to 0, then to 1, and stays there
            // because a tie does not replace it. A landing row of 0 has no cell beneath, so it is
            // never compared for a merge.
            for (int c = 0; c < Board::COLUMNS; ++c) {
                const int row = run.LandingRow(c);
                if (row < 0 || !run.AcceptsShot(c, row))
                    continue;
                if (row > 0 && run.GetBoard().At(c, row - 1).num == run.Current())
                    col = c;  // a merge where there is one
                else if (col < 0 || row < run.LandingRow(col))
                    col = c;
            }
            // While the run is not over some column must take the shot; -1 would otherwise go into
            // both the model and the script.
            ASSERT_GE(col, 0);
            model.Tap(col);
            script += "tap " + std::to_string(col) + "\n";
        }
        model.Wait(60);
        wait(60);
        script += "dump\n";
        // Summed over the three seeds, so the checks after the loop ask for one merge and one
        // diamond in total, not from each seed.
        merges += model.Tally().merges;
        diamonds += model.Tally().diamondsWon;
        const RunResult r = RunScript(script, seed);
        ASSERT_EQ(r.status, 0) << r.err;
        // The script dumps once, at its end, so the whole output parses as a single JSON document.
        const auto end = nlohmann::json::parse(r.out);
        const BoardRun& run = model.Run();
        EXPECT_EQ(end["state"], "End");
        EXPECT_EQ(end["score"], run.Score());
        EXPECT_EQ(end["diamonds"], model.diamonds);
        EXPECT_EQ(end["queue"]["currentNum"], run.Queue().CurrentNum());
        EXPECT_EQ(end["queue"]["nextNum"], run.Queue().NextNum());
        for (int col = 0; col < Board::COLUMNS; ++col) {
            for (int row = 0; row < Board::ROWS; ++row) {
                const Cell& cell = run.GetBoard().At(col, row);
                EXPECT_EQ(end["board"][col][row],
                          cell.filled ? nlohmann::json(cell.num) : nlohmann::json())
                    << col << "," << row;
            }
        }
    }
    EXPECT_GT(merges, 0) << "the runs merged, so the merge rules were compared too";
    EXPECT_GT(diamonds, 0) << "and diamonds came and were won, so their timing was too";
}

// Keys by name: Space starts the run, a digit aims, Space shoots into that column.
TEST(HeadlessDriverTest, KeysDriveTheBoard) {
    // Digit keys count columns from 1 and the board from 0, so key 4 fills board[3]. The empty
    // columns 0 to 2 show that the aim took hold before the second Space.
    const RunResult r = RunScript("key space\nwait 0.6\nkey 4\nkey space\nwait 1.5\ndump\n", 42);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto end = nlohmann::json::parse(r.out);
    EXPECT_EQ(end["state"], "Playing");
    EXPECT_FALSE(end["board"][3][0].is_null());
    for (int col = 0; col < 3; ++col)
        EXPECT_TRUE(end["board"][col][0].is_null()) << col;
}

TEST(HeadlessDriverTest, BadLinesNameTheLineAndStopWithStatusTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"dump\nfly 3\n", "script line 2: unknown command 'fly'"},
        {"tap 7\n", "script line 1: tap takes a column from 0 to 3"},
        {"wait soon\n", "script line 1: wait takes seconds"},
        {"press 10\n", "script line 1: press takes X Y"},
        {"pick 9 0\n", "script line 1: pick takes a column from 0 to 3 and a row from 0 to 19"},
        {"pick 0 0\n", "script line 1: no block stands in that cell"},
        {"key home\n", "script line 1: key takes a key name"},
        {"screen Nowhere\n", "script line 1: no screen named 'Nowhere'"},
    };
    for (auto [script, message] : cases) {
        const RunResult r = RunScript(script, 1);
        EXPECT_EQ(r.status, 2) << script;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

// A garbage line is refused by its length and quoted once, cut to a readable size.
TEST(HeadlessDriverTest, OverlongLinesAreRefusedAndQuotedShort) {
    // The last case is 4004 bytes, within the limit: it is read and fails as an unknown command,
    // so the cut of a long quote is tried there too.
    const struct {
        std::string script;
        const char* message;
    } cases[] = {
        {"dump\n" + std::string(20'000'000, 'x') + "\ndump\n",
         "script line 2: longer than 4096 bytes"},
        {std::string(5000, 'y'), "script line 1: longer than 4096 bytes"},
        {"fly " + std::string(4000, 'z') + "\n", "script line 1: unknown command"},
    };
    for (const auto& c : cases) {
        const RunResult r = RunScript(c.script, 1);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 200);
        EXPECT_LT(r.err.size(), 300u) << "the line is quoted once and cut";
    }
    EXPECT_EQ(RunScript("wait 0.1\n" + std::string(4096, ' ') + "\ndump\n", 1).status, 0)
        << "a line at the limit is still read";
}

TEST(HeadlessDriverTest, ExecutableReadsStandardInputAndFlushesEachDump) {
    // The doubled backslash leaves the \n for the shell's printf to expand. A pipeline's status is
    // that of its last command, here the game.
    const std::string command = std::string("printf 'dump\\nwait 0.1\\ndump\\n' | ") +
                                BLENDRIX_EXE + " --headless --seed 5 --script - 2>/dev/null";
    const ShellResult r = RunShell(command);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
}

// A scripted run needs no window, sound or network, and loads none of their libraries:
// they cost more to load than the run itself.
TEST(HeadlessDriverTest, ScriptedRunLoadsNoWindowSoundOrNetworkLibrary) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("blendrix_libs_" + std::to_string(getpid()));
    // LD_DEBUG=libs makes the dynamic loader report its library searches on stderr. The order of
    // the redirections matters: stderr first takes over the pipe, then stdout is dropped; the
    // other way round both would be lost.
    const std::string command =
        std::string("printf 'tap 1\\nwait 0.5\\ndump\\n' | LD_DEBUG=libs ") + BLENDRIX_EXE +
        " --headless --seed 5 --data-dir " + dir.string() + " --script - 2>&1 >/dev/null";
    const ShellResult r = RunShell(command);
    const std::string& loaded = r.out;
    // Removed before the checks, so a failed assertion does not leave the folder behind.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(r.status, 0);
    // Without this an empty report would pass every check below, since they only look for names
    // that are absent.
    ASSERT_NE(loaded.find("libsqlite3"), std::string::npos) << "the loader's report was read";
    for (const char* library : {"libSDL2", "libcurl", "libasound", "libpulse", "libX11"})
        EXPECT_EQ(loaded.find(library), std::string::npos) << library << " was loaded";
}

}  // namespace
