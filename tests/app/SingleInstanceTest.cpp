/*
 * Covers how the game guards and reads its data folder. The first test holds the folder's lock in
 * this process and starts the real program beside it, then releases the lock and starts it again.
 * A table test feeds argument lists to the command line parser alone, and the last test opens the
 * app in this process on a broken preference file and follows the notice frame by frame on a
 * manual clock.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ProgressNotice.h"
#include "data/GameData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/InstanceLock.h"
#include "support/ShellCommand.h"

using namespace blendrix;
namespace fs = std::filesystem;

namespace {

ShellResult RunGame(const std::string& args) {
    // Appended piece by piece: GCC 12 misreads the inlined concatenation (-Warray-bounds).
    std::string command = BLENDRIX_EXE;
    // The order of the redirections matters: error output is first pointed at the captured stream,
    // then normal output is thrown away. The other way round both would be lost, and the out field
    // of the result would be empty.
    command.append(" ").append(args).append(" 2>&1 >/dev/null");
    return RunShell(command);
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("blendrix-instance-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(SingleInstanceTest, ASecondGameOnTheSameFolderSaysSoAndExits) {
    // Starts as true so that the false expected after the first Acquire must have been set by the
    // call.
    bool busy = true;
    std::string error;
    auto held = InstanceLock::Acquire(dir.string(), busy, error);
    ASSERT_NE(held, nullptr) << error;
    EXPECT_FALSE(busy);
    // The lock refuses a second holder even within the same process, and busy tells this case from
    // other errors.
    EXPECT_EQ(InstanceLock::Acquire(dir.string(), busy, error), nullptr);
    EXPECT_TRUE(busy);

    const ShellResult second = RunGame("--headless --data-dir " + dir.string());
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.out.find("the game is already running on the data folder " + dir.string()),
              std::string::npos)
        << second.out;
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3")) << "the second game touched no preferences";

    // Dropping the handle frees the folder, so the same launch now succeeds.
    held.reset();
    EXPECT_EQ(RunGame("--headless --data-dir " + dir.string()).status, 0);
    EXPECT_EQ(RunGame("prefs list --data-dir " + dir.string()).status, 0)
        << "the prefs command may run beside the game";
    const ShellResult listed = RunGame("notifications --data-dir " + dir.string());
    EXPECT_EQ(listed.status, 0) << listed.out;
    EXPECT_EQ(listed.out, "") << "no schedule yet is no error";
    // A surplus argument is a usage error with status 2, distinct from the 1 given for a busy
    // folder.
    EXPECT_EQ(RunGame("notifications extra --data-dir " + dir.string()).status, 2);
}

TEST(CommandLineTest, PrefsValuesMayStartWithADash) {
    // A value such as -5 is taken as it stands after prefs set, while --data-dir is still read as
    // an option. After a bare -- even --data-dir is a plain value, so the third case keeps both
    // words. A dash value in place of the subcommand and an empty folder name are refused.
    const struct {
        std::vector<std::string> args;
        bool ok;
        std::vector<std::string> prefsArgs;
    } cases[] = {
        {{"prefs", "set", "diamond", "-5"}, true, {"set", "diamond", "-5"}},
        {{"prefs", "set", "unlockedSkinNeon", "-1", "--data-dir", "/tmp/x"},
         true,
         {"set", "unlockedSkinNeon", "-1"}},
        {{"prefs", "set", "--", "--odd", "--data-dir"}, true, {"set", "--odd", "--data-dir"}},
        {{"prefs", "-5"}, false, {}},
        {{"prefs", "list", "--data-dir", ""}, false, {}},
        {{"--headless", "--data-dir", ""}, false, {}},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args)
            line += a + " ";
        SCOPED_TRACE(line);
        Options options;
        std::string error;
        EXPECT_EQ(ParseCommandLine(c.args, options, error), c.ok) << error;
        // The collected arguments are compared only for lines that parse.
        if (c.ok) {
            EXPECT_EQ(options.prefsArgs, c.prefsArgs);
        }
    }
}

// A store that cannot keep anything is told on screen once, and the notice goes away.
TEST_F(SingleInstanceTest, AStoreThatCannotWriteShowsTheNoticeOnce) {
    fs::create_directories(dir / "data");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // app opens the file as a database.
    std::ofstream(dir / "data" / "prefs.sqlite3") << "not a database";
    Options options;
    options.dataDir = (dir / "data").string();
    GameApp app(options, std::make_unique<engine::ManualClock>(60));
    app.OpenScene();
    engine::GameObject* canvas = app.engine().scene().FindObject("ProgressNotice");
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* panel = canvas->GetComponent<ProgressNotice>()->panel;
    // Opening the scene alone does not show the notice; it takes the frames that follow.
    EXPECT_FALSE(panel->activeSelf());
    app.engine().RunFrames(2);
    EXPECT_TRUE(panel->activeSelf());
    // Half a second beyond the display time, so the check does not hang on the exact frame in
    // which the panel closes.
    app.engine().RunFor(ProgressNotice::SHOW_SECONDS + 0.5);
    EXPECT_FALSE(panel->activeSelf());
    app.engine().RunFor(2);
    EXPECT_FALSE(panel->activeSelf()) << "once";
}

}  // namespace
