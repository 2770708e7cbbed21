/*
 * Plays the whole game inside the test process by text commands and judges it by JSON dumps. The
 * fixture opens a GameApp on a manual clock and gives its engine to a HeadlessDriver, which shares
 * two string streams with the test: dumps land in out, complaints in err. The long test is a
 * single chain in which a click relies on the screen the step before it left, so the clicks and
 * the waits between them cannot be reordered.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "data/GameData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/ScreenName.h"

using namespace blendrix;
using nlohmann::json;

namespace {

// A fresh install played through the script driver, the way a person goes through the game.
class PlayerJourneyTest : public ::testing::Test {
protected:
    PlayerJourneyTest() {
        Options options;
        options.headless = true;
        options.seed = 21;
        app = std::make_unique<GameApp>(options,
                                        std::make_unique<engine::ManualClock>(HeadlessDriver::FPS));
        app->OpenScene();
        driver = std::make_unique<HeadlessDriver>(app->engine(), out, err);
        Run("wait 0.5");
    }
    ~PlayerJourneyTest() override {
        // The driver was built on the app's engine, so it has to go first.
        driver.reset();
        app.reset();
        // The log switch is shared by the whole process; turning it on here keeps one test from
        // silencing the next.
        engine::Log::SetEnabled(true);
    }
    // A failed ASSERT leaves only this function, so the calling test carries on after the failure
    // is recorded.
    void Run(const std::string& line) { ASSERT_TRUE(driver->Execute(line, ++lines)) << err.str(); }
    json Dump() {
        // Earlier output is dropped first, because the parser accepts just one JSON document.
        out.str("");
        Run("dump");
        return json::parse(out.str());
    }
    bool HasButton(const json& d, const std::string& name) {
        for (const auto& b : d["buttons"]) {
            if (b == name)
                return true;
        }
        return false;
    }

    std::ostringstream out, err;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<HeadlessDriver> driver;
    int lines = 0;
};

TEST_F(PlayerJourneyTest, TutorialRulesPlayPauseLoseAndReplay) {
    EXPECT_EQ(Dump()["state"], "TutorialStep00");
    for (int col : {1, 1, 2, 2, 2}) {
        Run("tap " + std::to_string(col));
        Run("wait 2");
    }
    Run("wait 3");
    json d = Dump();
    EXPECT_EQ(d["screen"], ScreenName::RULES) << "the tutorial ends on the rules page";
    ASSERT_TRUE(HasButton(d, "OnOkClicked"));
    Run("click OnOkClicked");
    Run("wait 0.6");
    EXPECT_EQ(Dump()["screen"], ScreenName::GAME);

    Run("click OnPauseClicked");
    Run("wait 0.6");
    d = Dump();
    EXPECT_EQ(d["screen"], ScreenName::PAUSE);
    EXPECT_EQ(d["timeScale"], 0.0);
    // The sound setting is compared with its value before the click, while vibration is expected
    // to have been on.
    const bool mutedBefore = GameData::GetIsMute();
    Run("click OnSoundButtonClicked");
    Run("click OnVibrateButtonClicked");
    EXPECT_NE(GameData::GetIsMute(), mutedBefore);
    EXPECT_FALSE(GameData::GetIsVibrate());
    Run("click OnReplayClicked");
    Run("wait 0.8");
    d = Dump();
    EXPECT_EQ(d["screen"], ScreenName::GAME);
    EXPECT_EQ(d["state"], "TouchToPlay");
    EXPECT_EQ(d["timeScale"], 1.0);

    // Fill the columns in turn until the run is lost.
    Run("tap 0");
    Run("wait 0.5");
    // Columns go 0, 1, 2, 3, 0 and so on. The cap of 400 shots makes a run that never ends fail at
    // the ASSERT below instead of looping forever.
    for (int shot = 0; shot < 400 && Dump()["state"] != "End"; ++shot) {
        Run("tap " + std::to_string(shot % 4));
        Run("wait 1.3");
    }
    Run("wait 2");
    d = Dump();
    ASSERT_EQ(d["state"], "End");
    EXPECT_EQ(d["screen"], ScreenName::END)
        << "no video is available, so the continue offer is skipped";
    EXPECT_EQ(d["best"], d["score"]);
    Run("click OnReplayClicked");
    Run("wait 0.8");
    d = Dump();
    EXPECT_EQ(d["screen"], ScreenName::GAME);
    EXPECT_EQ(d["state"], "TouchToPlay");
    EXPECT_EQ(d["score"], 0);
}

TEST_F(PlayerJourneyTest, ClickingAButtonThatIsNotShownIsAnError) {
    // Calls the driver directly, since Run would turn the expected refusal into a failure.
    EXPECT_FALSE(driver->Execute("click OnReplayClicked", 99));
    EXPECT_NE(err.str().find("no button named 'OnReplayClicked' is visible"), std::string::npos);
}

}  // namespace
