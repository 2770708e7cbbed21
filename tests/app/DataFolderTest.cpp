#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ProgressNotice.h"
#include "data/SaveGameManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UILabel.h"
#include "platform/DeviceIdentifier.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/ShellCommand.h"

using namespace blendrix;
namespace fs = std::filesystem;

namespace {

// The game binary with `args`, its standard error, and at most a minute: a launch that
// hangs on a pipe fails instead of stopping the suite.
ShellResult RunGame(const std::string& env, const std::string& args) {
    std::string command = env;
    command.append(" timeout -s KILL 60 ").append(BLENDRIX_EXE);
    command.append(" ").append(args).append(" 2>&1 >/dev/null");
    return RunShell(command);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("blendrix-folder-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        std::ofstream(dir / "script") << "wait 1\npause\nresume\nwait 1\npause\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Args() const {
        return "--headless --data-dir " + (dir / "data").string() + " --script " +
               (dir / "script").string();
    }
    fs::path dir;
};

// The machine id stays on the machine: analytics name the player, and the save files are
// scrambled, with the id the game derives from it for itself alone.
TEST_F(DataFolderTest, TheMachineIdStaysOnTheMachine) {
    std::ifstream machine("/etc/machine-id");
    std::string raw;
    if (!(machine >> raw) || DeviceIdentifier::Validate(raw).empty())
        GTEST_SKIP() << "this machine has no machine id";
    ASSERT_EQ(RunGame("", Args()).status, 0);

    const std::string own = DeviceIdentifier::MachineAppSpecificId();
    std::vector<std::string> userIds;
    std::ifstream events(dir / "data" / "analytics.jsonl");
    for (std::string line; std::getline(events, line);) {
        EXPECT_EQ(line.find(raw), std::string::npos) << line;
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["kind"] == "user_id")
            userIds.push_back(event["value"]);
    }
    EXPECT_EQ(userIds, std::vector<std::string>{own});

    const std::string saved = ReadAll(dir / "data" / SaveGameManager::MANDATORY_SAVE_NAME);
    ASSERT_FALSE(saved.empty());
    std::string plain = saved;
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>(saved[i] ^ own[i % own.size()]);
    EXPECT_TRUE(nlohmann::json::parse(plain, nullptr, false).is_object())
        << "scrambled with our id";
}

// Pipes under the names of the files read at launch (a save file and its backup, the
// analytics file, a skin) are skipped with a warning; the game starts and plays.
TEST_F(DataFolderTest, NamedPipesDoNotHoldUpTheLaunch) {
    const fs::path data = dir / "data";
    const std::string name = SaveGameManager::MANDATORY_SAVE_NAME;
    for (const fs::path& p : {data / name, data / ("_" + name), data / "analytics.jsonl"})
        ASSERT_EQ(mkfifo(p.c_str(), 0644), 0) << p;
    fs::create_directories(dir / "assets");
    fs::copy(fs::path(GameApp::AssetDir()) / "skins", dir / "assets" / "skins");
    ASSERT_EQ(mkfifo((dir / "assets" / "skins" / "pipe.json").c_str(), 0644), 0);
    const ShellResult run = RunGame("BLENDRIX_ASSETS=" + (dir / "assets").string(), Args());
    EXPECT_EQ(run.status, 0) << run.out;
}

// A lock file that cannot be opened (here a folder) leaves the game unsure whether
// another one runs on the folder: it says so, plays, and changes nothing in the folder.
TEST_F(DataFolderTest, AFolderThatCannotBeLockedIsOnlyRead) {
    const fs::path data = dir / "data";
    {
        std::string error;
        auto store = SqlitePreferenceStore::Open((data / "prefs.sqlite3").string(), error);
        ASSERT_NE(store, nullptr) << error;
        store->SetInt("diamond", 100);
        store->SetInt("finishTutorial", 1);
    }
    fs::create_directory(data / "blendrix.lock");
    const auto stamp = fs::last_write_time(data / "prefs.sqlite3");

    const ShellResult run = RunGame("", Args());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("progress will not be kept in this session"), std::string::npos)
        << run.out;
    EXPECT_EQ(fs::last_write_time(data / "prefs.sqlite3"), stamp);
    EXPECT_FALSE(fs::exists(data / SaveGameManager::MANDATORY_SAVE_NAME)) << "no save written";
    std::string error;
    auto store = SqlitePreferenceStore::Open((data / "prefs.sqlite3").string(), error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetInt("diamond", 0), 100);
    EXPECT_FALSE(store->HasKey("session")) << "the counted session stayed in memory";

    // On screen, the notice says why.
    Options options;
    options.dataDir = data.string();
    options.dataReadOnly = true;
    GameApp app(options, std::make_unique<engine::ManualClock>(60));
    app.OpenScene();
    app.engine().RunFrames(2);
    engine::GameObject* detail = app.engine().scene().FindObject("NoticeDetail");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->activeInHierarchy());
    EXPECT_EQ(detail->GetComponent<engine::UILabel>()->text, ProgressNotice::DETAIL_UNLOCKED);
}

}  // namespace
