#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "data/GameData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "framework/ScreenName.h"
#include "platform/LinkOpener.h"
#include "platform/PreferenceStore.h"
#include "platform/ShareSheet.h"
#include "screens/StateManager.h"
#include "support/CountingShareSheet.h"
#include "support/RecordingOpener.h"
#include "ui/KeyFocus.h"

using namespace blendrix;
using nlohmann::json;

namespace {

// Every column full, no value beside its equal: the next shot that does not merge loses.
std::string FullRun() {
    json doc = {{"score", 180}, {"currentNumIndex", 9}, {"nextIndex", 8}, {"canRevive", true}};
    doc["blocks"] = json::array();
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 10; ++row)
            doc["blocks"].push_back(
                {{"col", col}, {"row", row}, {"num", (row + col) % 5 + 1}, {"isCoin", false}});
    }
    return doc.dump();
}

// A player with the keyboard alone, through the driver's keys, with the local ad network
// answering as a player would (the video counts down and pays at its end).
class KeyboardJourneyTest : public ::testing::Test {
protected:
    KeyboardJourneyTest() {
        LinkOpener::Install(std::make_unique<RecordingOpener>(&opened));
        ShareSheet::Install(std::make_unique<CountingShareSheet>(&shares));
        Options options;
        options.headless = true;
        options.seed = 11;
        options.ads = "fill=1,latency=0,answer=player,length=3";
        app = std::make_unique<GameApp>(options,
                                        std::make_unique<engine::ManualClock>(HeadlessDriver::FPS));
        GameData::Store().SetInt("finishTutorial", 1);
        GameData::Store().SetString("gameDataClassic", FullRun());
        app->OpenScene();
        driver = std::make_unique<HeadlessDriver>(app->engine(), out, err);
        Run("wait 1");
    }
    ~KeyboardJourneyTest() override {
        driver.reset();
        app.reset();
        LinkOpener::Install(nullptr);
        ShareSheet::Install(nullptr);
        engine::Log::SetEnabled(true);
    }
    void Run(const std::string& line) { ASSERT_TRUE(driver->Execute(line, ++lines)) << err.str(); }
    json Dump() {
        out.str("");
        Run("dump");
        return json::parse(out.str());
    }
    std::string Focused() {
        auto* focus = app->engine().scene().FindObjectOfType<KeyFocus>();
        return focus != nullptr && focus->Focused() != nullptr ? focus->Focused()->gameObject().name
                                                               : std::string();
    }
    // Tab until the ring is on `name`.
    void TabTo(const std::string& name) {
        for (int i = 0; i < 40 && Focused() != name; ++i)
            Run("key tab");
        ASSERT_EQ(Focused(), name);
    }

    std::vector<std::string> opened;
    int shares = 0;
    std::ostringstream out, err;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<HeadlessDriver> driver;
    int lines = 0;
};

TEST_F(KeyboardJourneyTest, AWholeRunMenusIncludedOpensNothingUnwanted) {
    // The menus: pause, the rules and the skins, each left with the back key.
    Run("key p");
    Run("wait 0.6");
    EXPECT_EQ(Dump()["screen"], ScreenName::PAUSE);
    TabTo("OnRulesClicked");
    Run("key enter");
    Run("wait 0.6");
    EXPECT_EQ(Dump()["screen"], ScreenName::RULES);
    Run("key back");
    Run("wait 0.6");
    EXPECT_EQ(Dump()["screen"], ScreenName::PAUSE);
    TabTo("OnChooseSkinClicked");
    Run("key enter");
    Run("wait 0.6");
    EXPECT_EQ(Dump()["screen"], ScreenName::CHOOSE_SKIN);
    for (int i = 0; i < 4; ++i)
        Run("key down");
    Run("key back");
    Run("wait 0.6");
    EXPECT_EQ(Dump()["screen"], ScreenName::PAUSE);
    Run("key back");
    Run("wait 0.6");
    EXPECT_EQ(Dump()["screen"], ScreenName::GAME);

    // The run: Space held (pressed every few frames) through the loss, the continue offer and
    // its video, then on until the run is lost for good, over the game-over screen and on.
    bool sawVideo = false, continued = false, sawEnd = false, restarted = false;
    for (int i = 0; i < 3000 && !restarted; ++i) {
        Run("key " + std::to_string(i % 4 + 1));
        Run("key space");
        Run("wait 0.05");
        const json d = Dump();
        // The continue's video; after PLAY AGAIN an interstitial may follow.
        if (d.contains("ad") && d["ad"] == "rewardedVideo")
            sawVideo = true;
        if (sawVideo && !d.contains("ad") && d["screen"] == "Game" && d["state"] == "Playing")
            continued = true;
        if (d["screen"] == ScreenName::END)
            sawEnd = true;
        if (sawEnd && d["screen"] == ScreenName::GAME && d["score"] == 0)
            restarted = true;
    }
    EXPECT_TRUE(sawVideo) << "the held Space took the offer";
    EXPECT_TRUE(continued) << "and the video was not closed under it: the run went on";
    EXPECT_TRUE(sawEnd);
    EXPECT_TRUE(restarted) << "PLAY AGAIN, the game-over screen's main action";
    EXPECT_EQ(shares, 0) << "no share sheet or picture viewer";
    EXPECT_TRUE(opened.empty()) << opened.front();
    const std::vector<std::string>& screens = StateManager::instance()->RequestedStates();
    for (const char* unwanted : {ScreenName::SHOP_DIAMOND, ScreenName::RATE_US, ScreenName::NOTI,
                                 ScreenName::RECORD, ScreenName::CHOOSE_MODE})
        EXPECT_EQ(std::count(screens.begin(), screens.end(), unwanted), 0) << unwanted;
}

}  // namespace
