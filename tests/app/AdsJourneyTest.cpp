/*
 * Plays a run to its loss under different ad settings and checks which screen follows the offered
 * video. Open builds a new game on a manual clock with a driver that feeds it script lines,
 * LoseAndWatch ends the run and accepts the offer, and Dump parses the driver's JSON state for the
 * assertions. Each check depends on the waits before it, because they carry the game forward.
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
#include "game/GameManager.h"
#include "platform/PreferenceStore.h"

using namespace blendrix;
using nlohmann::json;

namespace {

// A lost run offered a video through the real adapter and the local ad network.
class AdsJourneyTest : public ::testing::Test {
protected:
    void Open(const std::string& adSettings) {
        // The old pair is dropped here, not by the assignments below, because make_unique would
        // build the new game while the old one still existed. The driver goes first since it was
        // built on the app's engine.
        driver.reset();
        app.reset();
        Options options;
        options.headless = true;
        options.seed = 5;
        options.ads = adSettings;
        app = std::make_unique<GameApp>(options,
                                        std::make_unique<engine::ManualClock>(HeadlessDriver::FPS));
        GameData::Store().SetInt("finishTutorial", 1);
        app->OpenScene();
        driver = std::make_unique<HeadlessDriver>(app->engine(), out, err);
        Run("wait 0.5");
        Run("tap 0");
        Run("wait 2");  // the network's first load, a second after start
    }
    ~AdsJourneyTest() override {
        driver.reset();
        app.reset();
        engine::Log::SetEnabled(true);
    }
    // A fatal assertion in a helper leaves only the helper, so the test body carries on after a
    // failed line.
    void Run(const std::string& line) { ASSERT_TRUE(driver->Execute(line, ++lines)) << err.str(); }
    json Dump() {
        // Emptied first so that the stream holds this one dump; two JSON documents in a row would
        // not parse.
        out.str("");
        Run("dump");
        return json::parse(out.str());
    }
    void LoseAndWatch() {
        GameManager::instance()->Die();
        Run("wait 1");
        ASSERT_EQ(Dump()["screen"], "Continue") << "a video is ready, so the run may go on";
        Run("click OnPlayOnClicked");
        ASSERT_EQ(Dump()["ad"], "rewardedVideo");
    }

    std::ostringstream out, err;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<HeadlessDriver> driver;
    int lines = 0;
};

TEST_F(AdsJourneyTest, ScriptAnswersTheVideoOfTheContinueOffer) {
    const std::pair<const char*, const char*> cases[] = {
        {"watch", "Game"}, {"close", "End"}, {"fail", "End"}};
    for (const auto& [answer, screen] : cases) {
        SCOPED_TRACE(answer);
        Open("fill=1");
        LoseAndWatch();
        Run("wait 10");
        EXPECT_EQ(Dump()["ad"], "rewardedVideo") << "headless ads wait for the script";
        Run(std::string("ad ") + answer);
        Run("wait 1");
        const json d = Dump();
        EXPECT_EQ(d["screen"], screen);
        EXPECT_FALSE(d.contains("ad"));
        EXPECT_EQ(d["state"], std::string(screen) == "Game" ? "Playing" : "End");
    }
}

TEST_F(AdsJourneyTest, PlayerWatchesTheCountdownOrClosesEarly) {
    // With a length of 5, the video is still up after 4.5 seconds and gone after 4.5 + 0.6 = 5.1.
    Open("fill=1,answer=player,length=5");
    LoseAndWatch();
    Run("wait 4.5");
    EXPECT_EQ(Dump()["ad"], "rewardedVideo") << "still counting down";
    Run("wait 0.6");
    EXPECT_FALSE(Dump().contains("ad"));
    Run("wait 1");
    EXPECT_EQ(Dump()["screen"], "Game") << "watched to the end: the run goes on";

    Open("fill=1,answer=player");
    LoseAndWatch();
    Run("wait 2");
    Run("click OnAdCloseClicked");
    Run("wait 1");
    EXPECT_EQ(Dump()["screen"], "End") << "closed early: no reward";
}

TEST_F(AdsJourneyTest, WithoutFillALostRunEndsAndAnAdCommandIsRefused) {
    Open("");
    GameManager::instance()->Die();
    Run("wait 1");
    EXPECT_EQ(Dump()["screen"], "End");
    // Calls the driver directly because Run would fail the test on a refused line.
    EXPECT_FALSE(driver->Execute("ad watch", ++lines));
    EXPECT_NE(err.str().find("no ad is showing"), std::string::npos);
}

}  // namespace
