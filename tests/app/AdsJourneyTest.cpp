/*
 * Plays whole ad visits in the headless game: a script line acts, and the game's dump says what
 * came of it. Open() builds a fresh app with the given ad settings, stores preferences before the
 * scene opens so that it starts from them, and waits for the ad network's first load. Run() then
 * feeds lines to the driver, and Dump() reads the screen, the buttons and the showing ad back as
 * JSON. The driver works on the app's engine, so it must go before the app.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
#include "game/Constant.h"
#include "game/GameManager.h"
#include "platform/LinkOpener.h"
#include "platform/PreferenceStore.h"
#include "screens/StateManager.h"
#include "screens/continue/StateContinue.h"
#include "support/RecordingOpener.h"
#include "ui/MessageLine.h"

using namespace blendrix;
using nlohmann::json;

namespace {

// A lost run offered a video through the real adapter and the local ad network.
class AdsJourneyTest : public ::testing::Test {
public:  // the cases' steps take the fixture
    // `timeRun`: a Time run with a block on the board, so the board sinks once play starts.
    void Open(const std::string& adSettings, bool timeRun = false) {
        // The old game is gone before the new one is built, so two of them do not share the
        // singletons the cases reach through instance().
        driver.reset();
        app.reset();
        Options options;
        options.headless = true;
        options.seed = 5;
        options.ads = adSettings;
        app = std::make_unique<GameApp>(options,
                                        std::make_unique<engine::ManualClock>(HeadlessDriver::FPS));
        GameData::Store().SetInt("finishTutorial", 1);
        if (timeRun) {
            GameData::Store().SetInt("mode", 1);
            GameData::Store().SetString(
                "gameDataTime",
                R"({"score":30,"currentNumIndex":2,"nextIndex":3,"blocks":[{"col":3,"row":0,"num":5,"isCoin":false}],"canRevive":true})");
        }
        app->OpenScene();
        driver = std::make_unique<HeadlessDriver>(app->engine(), out, err);
        // The waits add up for the cases: at least 2.5 s have passed when Open returns, 3.5 s for
        // a Time run, so ten more go past the network's first interstitial at 12 s.
        Run(timeRun ? "wait 1.5" : "wait 0.5");  // a stored run takes a moment to come back
        Run("tap 0");
        Run("wait 2");  // the network's first load, a second after start
    }
    ~AdsJourneyTest() override {
        driver.reset();
        app.reset();
        engine::Log::SetEnabled(true);
    }
    // A refused line fails the test but ends only this function, so the caller's next steps still
    // run. The line count goes on through each Open of a case.
    void Run(const std::string& line) { ASSERT_TRUE(driver->Execute(line, ++lines)) << err.str(); }
    json Dump() {
        // The driver writes to this same stream, so text left from before would spoil the parse.
        out.str("");
        Run("dump");
        return json::parse(out.str());
    }
    // Needs settings that fill ads, and leaves the video open for the caller to answer.
    void LoseAndWatch() {
        GameManager::instance()->Die();
        Run("wait 1");
        ASSERT_EQ(Dump()["screen"], ScreenName::CONTINUE)
            << "a video is ready, so the run may go on";
        Run("click OnPlayOnClicked");
        ASSERT_EQ(Dump()["ad"], "rewardedVideo");
    }

    bool Shows(const std::string& button) {
        // Kept in a local because both iterators must come from one object; two dumps would give
        // two.
        const json buttons = Dump()["buttons"];
        return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
    }
    // Asks the screen object itself, so it also works once the game has moved on, as after a
    // watched video.
    std::string ContinueMessage() {
        auto* screen = static_cast<StateContinue*>(
            StateManager::instance()->FindStateByName(ScreenName::CONTINUE));
        return screen->message->Text();
    }
    int64_t GameMicros() { return app->engine().time.scaledMicros; }

    std::ostringstream out, err;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<HeadlessDriver> driver;
    int lines = 0;
};

TEST_F(AdsJourneyTest, ScriptAnswersTheVideoOfTheContinueOffer) {
    const struct {
        const char* answer;
        const char* screen;
        const char* message;
    } cases[] = {{"watch", ScreenName::GAME, ""},
                 {"close", ScreenName::CONTINUE, "Watch to the end to continue"},
                 {"fail", ScreenName::CONTINUE, "Video not available"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Open("fill=1");
        LoseAndWatch();
        Run("wait 10");
        EXPECT_EQ(Dump()["ad"], "rewardedVideo") << "headless ads wait for the script";
        Run(std::string("ad ") + c.answer);
        Run("wait 1");
        const json d = Dump();
        EXPECT_EQ(d["screen"], c.screen);
        // contains() rather than [], which on a const json needs the key to be there.
        EXPECT_FALSE(d.contains("ad"));
        EXPECT_EQ(d["state"], std::string(c.screen) == ScreenName::GAME ? "Playing" : "End");
        EXPECT_EQ(ContinueMessage(), c.message);
        if (std::string(c.screen) == ScreenName::CONTINUE) {
            // With the second waited above this is 7 s after the answer, by which time the offer
            // has run out.
            Run("wait 6");
            EXPECT_EQ(Dump()["screen"], ScreenName::END)
                << "the offer stays while its countdown runs";
        }
    }
}

TEST_F(AdsJourneyTest, PlayerWatchesTheCountdownOrClosesEarly) {
    Open("fill=1,answer=player,length=5");
    LoseAndWatch();
    // With length=5 the ad is still up at 4.5 s and gone at 5.1 s.
    Run("wait 4.5");
    EXPECT_EQ(Dump()["ad"], "rewardedVideo") << "still counting down";
    Run("wait 0.6");
    EXPECT_FALSE(Dump().contains("ad"));
    Run("wait 1");
    EXPECT_EQ(Dump()["screen"], ScreenName::GAME) << "watched to the end: the run goes on";

    Open("fill=1,answer=player");
    LoseAndWatch();
    // Two seconds is short of the ad's default length, so the close counts as early.
    Run("wait 2");
    Run("click OnAdCloseClicked");
    Run("wait 1");
    EXPECT_EQ(ContinueMessage(), "Watch to the end to continue") << "closed early: no reward";
    Run("wait 6");
    EXPECT_EQ(Dump()["screen"], ScreenName::END);
}

TEST_F(AdsJourneyTest, NoGameTimePassesWhileAnAdIsUp) {
    struct Case {
        const char* name;
        std::function<void(AdsJourneyTest&)> bringAd;
    };
    const Case cases[] = {
        {"interstitial on leaving a screen",
         [](AdsJourneyTest& t) {
             t.Run("wait 10");  // the network's first interstitial comes 12 s after start
             t.Run("screen Compliment");
             t.Run("wait 1");
             t.Run("click OnNothankClick");
             t.Run("wait 2.5");
         }},
        {"ad break",
         [](AdsJourneyTest& t) {
             t.Run("wait 10");
             t.Run("screen AdBreak");
             t.Run("wait 1.5");
         }},
        {"continue video", [](AdsJourneyTest& t) { t.LoseAndWatch(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open("fill=1", true);
        Run("wait 1");
        const double sinking = Dump()["holderY"].get<double>();
        // Without a board seen moving, the equal heights checked under the ad would prove nothing.
        ASSERT_LT(sinking, Constant::BLOCKS_HOLDER_START_Y) << "the Time board sinks in play";
        c.bringAd(*this);
        const json atAd = Dump();
        ASSERT_TRUE(atAd.contains("ad"));
        // Whole microseconds of scaled time, so standing still can be checked for exact equality.
        const int64_t at = GameMicros();
        Run("wait 3");
        EXPECT_EQ(GameMicros(), at) << "the player cannot act behind the ad";
        EXPECT_EQ(Dump()["holderY"], atAd["holderY"]);
        // The same answer closes an interstitial as well as a video, and each case ends back in
        // the game.
        Run("ad watch");
        Run("wait 1");
        EXPECT_EQ(Dump()["screen"], ScreenName::GAME);
        EXPECT_GT(GameMicros(), at) << "and runs again once it is gone";
    }
}

// On the desktop nothing the game opens sends the app away (the ad is drawn in the window,
// the leaderboard is an overlay, the share picture opens in another program), so no
// return is owed for them: the next real one counts a session.
TEST_F(AdsJourneyTest, EveryRealReturnCountsASession) {
    struct Case {
        const char* name;
        const char* ads;
        std::function<void(AdsJourneyTest&)> open;
    };
    const Case cases[] = {
        {"a rewarded video", "fill=1",
         [](AdsJourneyTest& t) {
             t.LoseAndWatch();
             t.Run("ad watch");
         }},
        {"an interstitial", "fill=1",
         [](AdsJourneyTest& t) {
             t.Run("wait 10");
             t.Run("screen Compliment");
             t.Run("wait 1");
             t.Run("click OnNothankClick");
             t.Run("wait 2.5");
             ASSERT_TRUE(t.Dump().contains("ad"));
             t.Run("ad close");
         }},
        {"the leaderboard", "",
         [](AdsJourneyTest& t) {
             t.Run("click OnPauseClicked");
             t.Run("wait 0.5");
             // Two tries at most, ending once the close button shows; if it does not, the click
             // below is refused and the test fails.
             for (int i = 0; i < 2 && !t.Shows("OnCloseLeaderboardClicked"); ++i) {
                 t.Run("click OnLeaderBoardButtonClicked");  // the first may only sign in
                 t.Run("wait 0.5");
             }
             t.Run("click OnCloseLeaderboardClicked");
         }},
        {"the records' sign-in", "",
         [](AdsJourneyTest& t) {
             t.Run("click OnPauseClicked");
             t.Run("wait 0.5");
             t.Run("click OnRecordClicked");
         }},
        {"a share", "",
         [](AdsJourneyTest& t) {
             // With no ad settings there is no video to offer, so the lost run goes to the end
             // screen instead of the continue offer.
             GameManager::instance()->Die();
             t.Run("wait 1.5");
             t.Run("click ShareFacebook");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.ads);
        c.open(*this);
        Run("wait 1");
        // Read after the visit, so that only what the two returns add is compared. A return
        // wrongly held back for the visit would leave the first count unchanged; the second pair
        // shows that nothing is held back later either.
        const int sessions = GameData::GetSessions();
        Run("pause");
        Run("resume");
        EXPECT_EQ(GameData::GetSessions(), sessions + 1);
        Run("pause");
        Run("resume");
        EXPECT_EQ(GameData::GetSessions(), sessions + 2) << "and the one after";
    }
}

TEST_F(AdsJourneyTest, LearnMoreOpensTheAdsLinkOrIsNotShown) {
    for (const std::string link : {"https://sponsor.example/game", ""}) {
        SCOPED_TRACE(link.empty() ? "no link" : link);
        Open("fill=1" + (link.empty() ? "" : ",link=" + link));
        // The opener writes into this list, so the list has to outlive it; that is why
        // Install(nullptr) comes before the end of each pass.
        std::vector<std::string> opened;
        LinkOpener::Install(std::make_unique<RecordingOpener>(&opened));
        LoseAndWatch();
        EXPECT_EQ(Shows("AdInstall"), !link.empty());
        if (!link.empty()) {
            Run("click AdInstall");
            EXPECT_EQ(opened, std::vector<std::string>{link});
            EXPECT_EQ(Dump()["ad"], "rewardedVideo") << "the ad plays on";
        }
        LinkOpener::Install(nullptr);
    }
}

TEST_F(AdsJourneyTest, WithoutFillALostRunEndsAndAnAdCommandIsRefused) {
    Open("");
    GameManager::instance()->Die();
    Run("wait 1");
    EXPECT_EQ(Dump()["screen"], ScreenName::END);
    // Goes to the driver directly because Run() would count the refusal as a failure. The error
    // stream is searched, not compared, as it may hold other text.
    EXPECT_FALSE(driver->Execute("ad watch", ++lines));
    EXPECT_NE(err.str().find("no ad is showing"), std::string::npos);
}

}  // namespace
