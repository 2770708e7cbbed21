/*
 * Runs the built game as separate processes through the shell, so that whatever one launch knows
 * about an earlier one must have come from the data folder. Each test gets an empty folder,
 * prepares it with the prefs command, pipes a script into a headless launch and parses the dumps
 * it prints. The tutorial is marked as finished before the runs that play, so that their taps go
 * to normal play.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/ShellCommand.h"

namespace {

// Runs the game with the given arguments and, if there is input, pipes it in through printf. The
// input stands in single quotes and is also printf's format, so it must hold no single quote and
// no stray percent sign; callers write a doubled backslash before n and printf makes the line
// break. The status is that of the game, the last command in the pipe. Error output is dropped,
// which leaves only the dumps to parse.
ShellResult Blendrix(const std::string& args, const std::string& input = "") {
    const std::string command = (input.empty() ? std::string() : "printf '" + input + "' | ") +
                                BLENDRIX_EXE + " " + args + " 2>/dev/null";
    return RunShell(command);
}

// Takes the last line that is not empty. For "A\nBC\n", end is 3 and start is 1, so the text
// begins at index 2 with "BC"; the length is only an upper bound, and a line break caught at the
// end is whitespace to the parser. With a single line no earlier break is found and the text
// begins at 0.
nlohmann::json LastDump(const std::string& out) {
    const size_t end = out.find_last_not_of('\n');
    const size_t start = out.rfind('\n', end);
    return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1));
}

class RunPersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture do not share a folder.
        dir = std::filesystem::temp_directory_path() /
              ("blendrix-persist-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        flags = "--data-dir " + dir.string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string flags;
};

// Leaving the app stores the run; the next launch finds it again, in each mode.
TEST_F(RunPersistenceTest, AQuitRunComesBackAtTheNextLaunch) {
    ASSERT_EQ(Blendrix("prefs set finishTutorial 1 " + flags).status, 0);
    // Both passes use the same folder, so the second mode starts with the first mode's run already
    // stored there.
    for (const char* mode : {"0", "1"}) {
        ASSERT_EQ(Blendrix(std::string("prefs set mode ") + mode + " " + flags).status, 0);
        const ShellResult first =
            Blendrix("--headless --seed 11 --script - " + flags,
                     "tap 0\\nwait 0.5\\ntap 0\\nwait 1\\ntap 1\\nwait 1\\ntap "
                     "0\\nwait 1\\ntap 2\\nwait 1\\n"
                     "tap 0\\nwait 1.5\\npause\\ndump\\n");
        ASSERT_EQ(first.status, 0);
        const auto before = LastDump(first.out);
        // Guards the comparison below: with a score of zero, a lost run and a restored one would
        // look alike.
        ASSERT_GT(before["score"].get<int>(), 0) << "the script should merge at least once";

        // The seed differs from the first launch, so a matching current block has to come from the
        // stored run and not from the same random sequence.
        const ShellResult second =
            Blendrix("--headless --seed 99 --script - " + flags, "wait 1\\ndump\\n");
        ASSERT_EQ(second.status, 0);
        const auto after = LastDump(second.out);
        EXPECT_EQ(after["score"], before["score"]) << mode;
        EXPECT_EQ(after["mode"], before["mode"]);
        EXPECT_EQ(after["state"], "TouchToPlay");
        EXPECT_EQ(after["current"], before["current"]);
        // A Time board comes back as low as it had sunk; a Classic one never leaves the top.
        EXPECT_EQ(after["holderY"], before["holderY"]);
        // Restored blocks may merge at once, so compare how many there are no more than before.
        int a = 0, b = 0;
        // Counts the filled cells of both boards; an empty cell is null in the dump.
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 20; ++row) {
                a += before["board"][col][row].is_null() ? 0 : 1;
                b += after["board"][col][row].is_null() ? 0 : 1;
            }
        }
        // Without this an empty board would pass the upper bound that follows.
        EXPECT_GT(b, 0);
        EXPECT_LE(b, a);
    }
}

// The driver's background is the window's: nothing runs and no game time passes; play
// goes on from where it stood.
TEST_F(RunPersistenceTest, NoGameTimePassesInTheBackground) {
    ASSERT_EQ(Blendrix("prefs set finishTutorial 1 " + flags).status, 0);
    ASSERT_EQ(Blendrix("prefs set mode 1 " + flags).status, 0);
    // Stores a ready-made run with one block and a score of 30. The single quotes keep the shell
    // from eating the double quotes of the JSON.
    ASSERT_EQ(
        Blendrix("prefs set gameDataTime "
                 "'{\"score\":30,\"blocks\":[{\"col\":3,\"row\":0,\"num\":5,\"isCoin\":false}]}' " +
                 flags)
            .status,
        0);
    const ShellResult r =
        Blendrix("--headless --seed 11 --script - " + flags,
                 "wait 1.5\\ntap 0\\nwait 3\\ndump\\npause\\nwait 40\\nresume\\ndump\\n"
                 "wait 1\\ndump\\n");
    ASSERT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::vector<nlohmann::json> dumps;
    for (std::string line; std::getline(lines, line);)
        dumps.push_back(nlohmann::json::parse(line));
    // One dump before the pause, one right after the resume and one a second later; the 40 seconds
    // of waiting fall between the first two.
    ASSERT_EQ(dumps.size(), 3u);
    const double before = dumps[0]["holderY"].get<double>();
    ASSERT_LT(before, 3.422) << "the board sinks in play";
    EXPECT_EQ(dumps[1]["state"], "Playing");
    EXPECT_NEAR(dumps[1]["holderY"].get<double>(), before, 0.002) << "one frame at most";
    EXPECT_LT(dumps[2]["holderY"].get<double>(), dumps[1]["holderY"].get<double>())
        << "and sinks on after the return";
}

TEST_F(RunPersistenceTest, PrefsCommandReadsWhatTheGameWrote) {
    ASSERT_EQ(Blendrix("--headless --seed 1 --script - " + flags, "wait 0.2\\n").status, 0);
    const ShellResult list = Blendrix("prefs list " + flags);
    EXPECT_EQ(list.status, 0);
    // The list prints a key, a tab and the value on each line.
    EXPECT_NE(list.out.find("infUpdate\t1"), std::string::npos) << list.out;
    EXPECT_EQ(Blendrix("prefs get diamond " + flags).status, 1)
        << "never written: no such preference";
    EXPECT_EQ(Blendrix("prefs set diamond 500 " + flags).status, 0);
    // The other direction: a value written by the command is picked up by the next launch.
    EXPECT_EQ(Blendrix("--headless --script - " + flags, "dump\\n").out.find("\"diamonds\":500") !=
                  std::string::npos,
              true);
}

}  // namespace
