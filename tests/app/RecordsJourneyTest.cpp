/*
 * Checks the records screen and the leaderboard overlay against a real SQLite file in a temporary
 * folder. A test first writes rivals' scores and preferences straight into that file, then calls
 * Launch, which starts a GameApp on the same folder, and from there drives it by script commands.
 * Results are read in two ways: screens and visible buttons from the JSON dump, label texts
 * directly from the live view objects. Seeding has to come before Launch, because the tests expect
 * the game to start out with those values.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "app/PrefsCommand.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "platform/NetworkReachability.h"
#include "platform/SqliteLeaderboardClient.h"
#include "platform/SqlitePreferenceStore.h"
#include "screens/StateManager.h"
#include "screens/leaderboard/LeaderboardView.h"
#include "screens/record/RecordUIElement.h"
#include "screens/record/StateRecord.h"
#include "services/GooglePlayerServiceMgr.h"

using namespace blendrix;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The records screen and the leaderboard overlay reached through the script driver, from
// the pause menu, with the local leaderboard kept in the data folder.
class RecordsJourneyTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running side by side apart, and a
    // leftover folder with the same name is emptied first.
    RecordsJourneyTest()
        : dir(fs::temp_directory_path() / ("blendrix-records-" + std::to_string(getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~RecordsJourneyTest() override {
        // Driver, then app, then folder: the driver uses the app's engine, and the app works on
        // files in the folder.
        driver.reset();
        app.reset();
        engine::Log::SetEnabled(true);
        fs::remove_all(dir);
    }

    std::string DbPath() const { return PreferenceFilePath(dir.string()); }
    // Another player's best on this folder's board.
    void SeedScore(const std::string& name, int64_t score) {
        // The name doubles as the player id, so each rival gets a row of its own instead of
        // overwriting the one before.
        LeaderboardSettings settings;
        settings.playerId = name;
        settings.playerName = name;
        std::string error;
        engine::Log::SetEnabled(false);
        auto client = SqliteLeaderboardClient::Open(DbPath(), settings, error);
        ASSERT_NE(client, nullptr) << error;
        client->Activate();
        // The sign-in answer is ignored here; a rival that failed to post would show up as a wrong
        // rank or row in the test.
        client->Authenticate([](bool) {});
        client->ReportScore(score, GooglePlayerServiceMgr::DEFAULT_LEADERBOARD_ID);
    }
    void SetPref(const std::string& key, int value) {
        std::string error;
        // The store is opened for one write and released on return, so no handle from here is left
        // when the game opens the file.
        auto store = SqlitePreferenceStore::Open(DbPath(), error);
        ASSERT_NE(store, nullptr) << error;
        store->SetInt(key, value);
    }
    // Starts the game on the seeded folder; the argument picks the leaderboard kind, "local" or
    // "offline" in these tests. The half second of game time lets the first screen settle before a
    // test sends commands.
    void Launch(const std::string& leaderboard) {
        Options options;
        options.headless = true;
        options.seed = 5;
        options.leaderboard = leaderboard;
        options.dataDir = dir.string();
        app = std::make_unique<GameApp>(options,
                                        std::make_unique<engine::ManualClock>(HeadlessDriver::FPS));
        app->OpenScene();
        driver = std::make_unique<HeadlessDriver>(app->engine(), out, err);
        Run("wait 0.5");
    }
    void Run(const std::string& line) { ASSERT_TRUE(driver->Execute(line, ++lines)) << err.str(); }
    json Dump() {
        // Clears what earlier commands printed, so that the text to parse is this dump alone.
        out.str("");
        Run("dump");
        return json::parse(out.str());
    }
    static bool HasButton(const json& d, const std::string& name) {
        for (const auto& b : d["buttons"]) {
            if (b == name)
                return true;
        }
        return false;
    }
    // Both accessors go through the StateManager instance, so they may be used only after Launch
    // has opened the scene.
    StateRecord& record() { return *StateManager::instance()->stateRecord; }
    LeaderboardView& view() { return *StateManager::instance()->leaderboardView; }

    fs::path dir;
    std::ostringstream out, err;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<HeadlessDriver> driver;
    int lines = 0;
};

TEST_F(RecordsJourneyTest, PauseMenuOpensTheRecordsAndTheBoardWithThePlayerMarked) {
    // Scores run from 1000 for rival1 to 11000 for rival11. With 2500 the player is behind rival3
    // to rival11, nine players, and ahead of rival1 and rival2, which makes rank 10.
    for (int i = 1; i <= 11; ++i)
        SeedScore("rival" + std::to_string(i), 1000 * i);
    SetPref("finishTutorial", 1);
    SetPref("highscoreClassic", 2500);
    // The value stored under this key is the count expected further down in the label of the
    // element at index 3.
    SetPref("5", 14);
    Launch("local");

    Run("tap 1");
    Run("wait 1");
    Run("click OnPauseClicked");
    Run("wait 0.6");
    Run("click OnRecordClicked");
    Run("wait 0.6");
    json d = Dump();
    EXPECT_EQ(d["screen"], ScreenName::RECORD);
    // The records open on top of the pause menu, which stays in the list beneath them.
    EXPECT_EQ(d["screens"], json::array({ScreenName::PAUSE, ScreenName::RECORD}));
    // The first sign-in posted the stored best: 2500 is 10th of the twelve.
    const bool online = NetworkReachability::IsReachable();
    // The expected text depends on whether the machine running the test has a network, so the test
    // passes in both cases.
    EXPECT_EQ(record().txtRankClassic->text,
              online ? "#10<sup>th</sup>" : GooglePlayerServiceMgr::NO_INTERNET_TEXT);
    EXPECT_EQ(record()._recordUiElements.at(3)->txtQuanlity->text, "14");

    Run("click OnPauseClicked");  // the bar's back picture on the records: to the pause menu
    Run("wait 0.6");
    EXPECT_EQ(Dump()["screen"], ScreenName::PAUSE);
    Run("click OnLeaderBoardButtonClicked");
    Run("wait 0.6");
    d = Dump();
    ASSERT_TRUE(HasButton(d, "OnCloseLeaderboardClicked"));
    // Rows count from 0 with the highest score first: rival11 with 11000 is row 0, and the player
    // at rank 10 is row 9.
    EXPECT_EQ(view().rows.at(0).name->text, "rival11");
    EXPECT_EQ(view().rows.at(9).score->text, "2,500");
    EXPECT_NE(view().rows.at(9).name->text.find("(you)"), std::string::npos);

    Run("key back");
    Run("wait 0.6");
    d = Dump();
    EXPECT_FALSE(HasButton(d, "OnCloseLeaderboardClicked"));
    EXPECT_EQ(d["screen"], ScreenName::PAUSE) << "back closed the board, not the menu";
    // Opens the board a second time to cover its own close button, after the back key has been
    // shown to work.
    Run("click OnLeaderBoardButtonClicked");
    Run("wait 0.6");
    Run("click OnCloseLeaderboardClicked");
    Run("wait 0.6");
    EXPECT_FALSE(HasButton(Dump(), "OnCloseLeaderboardClicked"));
}

TEST_F(RecordsJourneyTest, OfflineTheRecordsSayNoInternetAndTheBoardStaysShut) {
    SetPref("finishTutorial", 1);
    SetPref("isLoginLB", 1);  // signed in on an earlier launch
    Launch("offline");
    Run("tap 1");
    Run("wait 1");
    Run("click OnPauseClicked");
    Run("wait 0.6");
    Run("click OnRecordClicked");
    Run("wait 0.6");
    EXPECT_EQ(Dump()["screen"], ScreenName::RECORD);
    EXPECT_EQ(record().txtRankClassic->text, GooglePlayerServiceMgr::NO_INTERNET_TEXT);
    EXPECT_EQ(record().txtRankChallenge->text, GooglePlayerServiceMgr::NO_INTERNET_TEXT);
    // No block count was stored in this test, and the label shows a zero rather than staying
    // empty.
    EXPECT_EQ(record().txtQuanlityInfBlock->text, "0");

    Run("click OnPauseClicked");
    Run("wait 0.6");
    Run("click OnLeaderBoardButtonClicked");  // a sign-in attempt, refused
    Run("wait 0.6");
    const json d = Dump();
    EXPECT_EQ(d["screen"], ScreenName::PAUSE);
    EXPECT_FALSE(HasButton(d, "OnCloseLeaderboardClicked"));
}

}  // namespace
