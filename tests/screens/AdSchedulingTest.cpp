/*
 * Runs a whole game scene on a manual clock and checks when interstitials are asked for and what
 * happens around them. Each test calls Fresh first, which builds the scene, puts InterAds in place
 * of the real ads and starts play. The tests then set the ad clock directly, make merges or pause
 * the app, and look at the requested screens and at the reasons InterAds recorded. An ad stays
 * open until the test calls Answer, so the frozen time in between can be examined.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdBreakPolicy.h"
#include "ads/AdsManager.h"
#include "engine/Time.h"
#include "engine/ui/UIImage.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "screens/StateManager.h"
#include "screens/adbreak/StateAdbreak.h"
#include "screens/game/StateGame.h"
#include "screens/loading/LoadingOverlay.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "services/GameEventLog.h"
#include "support/GameFixture.h"

using namespace blendrix;

namespace {

// Interstitials on demand; the answer comes when the test gives it.
struct InterAds : AdsManager {
    // When false, a request is still recorded but is answered with false at once.
    bool ready = true;
    // Holds the reason of each request, refused ones included, so an empty list means that nobody
    // even asked.
    std::vector<std::string> shown;
    // The callback of the open ad; empty while none is showing.
    std::function<void(bool)> pending;

    bool IsInterstitialAvailabie() const override { return ready; }
    bool ShowInterstitial(std::function<void(bool)> callback, const std::string& reason,
                          bool) override {
        shown.push_back(reason);
        if (!ready) {
            callback(false);
            return false;
        }
        pending = std::move(callback);
        return true;
    }
    void Answer(bool result) {
        // Taken out and cleared before the call, so a callback that opens another ad can store its
        // own without losing it. The explicit null is needed because a moved-from std::function
        // may still hold something.
        auto callback = std::move(pending);
        pending = nullptr;
        // Calling an empty std::function would throw, so the test fails here with a readable
        // message instead.
        ASSERT_TRUE(callback) << "no interstitial is showing";
        callback(result);
    }
};

class AdSchedulingTest : public GameFixture {
protected:
    void TearDown() override {
        // The flag outlives the scene, and one case below sets it to false; later tests need it
        // back at true.
        GameEventLog::sessionFlag() = true;
        if (!remoteFile.empty())
            std::filesystem::remove(remoteFile);
    }

    // A fresh game scene with the stand-in ads, playing a run restored at launch (the runs
    // that may have ad breaks) or a new one.
    void Fresh(const std::string& remote = "", bool restored = true) {
        // The remote values are fetched once per launch: a new one is a new engine.
        if (!remote.empty()) {
            // The old engine is destroyed before the next one is built, so that two never exist
            // side by side.
            eng.reset();
            eng = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(60), 7);
            // The process id keeps test programs running at the same time from sharing a file.
            remoteFile = (std::filesystem::temp_directory_path() /
                          ("blendrix-adsched-" + std::to_string(::getpid()) + ".json"))
                             .string();
            std::ofstream(remoteFile) << remote;
            FirebaseRemoteConfigMgr::SetSource(remoteFile);
        }
        store.SetInt("finishTutorial", 1);
        // Stored before the scene is built, so the launch finds the saved run, or none.
        store.SetString("gameDataClassic", restored ? R"({"score":1})" : "");
        auto scene = BuildGameScene(templates, tutorialHand.get(), skins);
        // The launch scene fetches the values in the game; here the game scene does.
        if (!remote.empty())
            scene->CreateObject("RemoteConfig")->AddComponent<FirebaseRemoteConfigMgr>();
        ads = scene->CreateObject("Ads")->AddComponent<InterAds>();
        scene->CacheSingleton(typeid(AdsManager), ads);
        eng->SetScene(std::move(scene));
        Frames(1);
        // The fetch runs on a worker; the bound is for a hung one on a loaded machine.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!remote.empty() && !FirebaseRemoteConfigMgr::IsFinish() &&
               std::chrono::steady_clock::now() < until) {
            // The manual clock gives the worker no real time, so the loop sleeps between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frames(1);
        }
        // The expected value is read from the JSON text itself: false for no remote text, true
        // once it contains "true". A failure here leaves Fresh early but does not stop the calling
        // test.
        ASSERT_EQ(FirebaseRemoteConfigMgr::canShowSplashAd(),
                  remote.find("true") != std::string::npos);
        Wait(1);  // a restored run waits for its first tap once its chain has ended
        StartPlaying();
    }
    StateManager& sm() { return *StateManager::instance(); }
    StateAdbreak& adBreak() {
        return *static_cast<StateAdbreak*>(sm().FindStateByName(ScreenName::AD_BREAK));
    }
    // Searches the whole history, not just the latest request, so each case needs the new
    // StateManager that Fresh brings.
    bool Requested(const std::string& name) {
        const auto& r = sm().RequestedStates();
        return std::find(r.begin(), r.end(), name) != r.end();
    }
    // One merge in column `col`: a 3 shot onto a 3.
    void MergeIn(int col) {
        Put(col, 0, 3);
        SetCurrent(3);
        ShootAndSettle(col);
        // The column must be empty beforehand, or more than the single 4 would be left in it.
        ASSERT_EQ(Column(col), std::vector<int>{4});
    }
    // Read from the configuration, so the tests hold for whatever cooldown is in force.
    float Cooldown() { return FirebaseRemoteConfigMgr::adBreakCooldownTime(); }

    // Belongs to the scene; each Fresh replaces it, and its settings go back to their defaults.
    InterAds* ads = nullptr;
    std::string remoteFile;
};

TEST_F(AdSchedulingTest, AdBreakAtTheEndOfAChainOnlyPastTheCooldown) {
    // The first row meets every condition, and each later row changes just one of them, which must
    // be enough to prevent the break.
    struct Case {
        const char* name;
        float clockOverCooldown;
        bool ready, restoredRun, resting;
        bool adBreak;
    };
    // Shooting and settling takes a few seconds of the clock, hence the margins.
    const Case cases[] = {
        {"past the cooldown", 10, true, true, false, true},
        {"before the cooldown", -10, true, true, false, false},
        {"no interstitial ready", 10, false, true, false, false},
        {"a fresh run", 10, true, false, false, false},
        {"back from outside", 10, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh("", c.restoredRun);
        ads->ready = c.ready;
        // Coming back to the app begins a long rest, which holds the break back although the clock
        // is past the cooldown.
        if (c.resting)
            gm().AdBreaks().OnResume();
        // Set right before the merge, so the seconds spent in Fresh do not count. With -10 the
        // clock is still short of the cooldown when the merge has settled.
        gm().AdBreaks().SetDurationFromAdBreak(Cooldown() + c.clockOverCooldown);
        MergeIn(0);
        EXPECT_EQ(Requested(ScreenName::AD_BREAK), c.adBreak);
    }
}

TEST_F(AdSchedulingTest, AdClockGrowsWhileFrozen) {
    Fresh();
    gm().AdBreaks().Reset();
    // Only an ad clock that ignores the time scale can reach 2 here; the tolerance is three frames
    // of 1/60 s.
    engine::Time::SetTimeScale(0);
    Wait(2);
    EXPECT_NEAR(gm().AdBreaks().DurationFromAdBreak(), 2, 0.05);
}

TEST_F(AdSchedulingTest, IdlePlayerWaitsTwentyNineSecondsAfterTheNextMerge) {
    Fresh();
    Wait(60);  // no merge: a long rest
    // The clock is now past the cooldown, so nothing but the rest can hold the break back.
    gm().AdBreaks().SetDurationFromAdBreak(Cooldown() + 1);
    MergeIn(0);
    EXPECT_FALSE(Requested(ScreenName::AD_BREAK))
        << "the first merge after a rest starts the way back";
    Wait(26);  // 29 s after that merge, counting the settle
    // Column 0 still holds the 4 from the first merge, so this one needs another column.
    MergeIn(1);
    EXPECT_TRUE(Requested(ScreenName::AD_BREAK)) << "the clock kept growing meanwhile";
}

TEST_F(AdSchedulingTest, BoosterKeepsTheAdBreakTwentySecondsAway) {
    // Both values are relative to the cooldown. A clock at -10 is pulled back to -20, while one at
    // -290 is already further away and must not be raised.
    const std::pair<float, float> cases[] = {{-10, -20}, {-290, -290}};  // before, after
    for (auto [before, after] : cases) {
        SCOPED_TRACE(before);
        Fresh();
        Block* b = Put(0, 0, 3);
        ASSERT_EQ(gm().UseBoosterRemove(), "");
        const engine::Vec2 p =
            engine::Camera::main()->WorldToScreenPoint(b->transform().position());
        // Set after the booster was started and before the block is picked, so a clock lowered at
        // the start would not pass: the pick is what counts.
        gm().AdBreaks().SetDurationFromAdBreak(Cooldown() + before);
        eng->input.QueuePointer(engine::PointerPhase::Down, p);
        Frames(1);
        eng->input.QueuePointer(engine::PointerPhase::Up, p);
        Frames(1);
        const float atPick = gm().AdBreaks().DurationFromAdBreak();
        Wait(3);
        // Time counted since the expected value. For -10 the clock drops to -20 and reaches about
        // -17 after 3 s, giving 3; without the lowering it would be about 13.
        const float grown = gm().AdBreaks().DurationFromAdBreak() - (Cooldown() + after);
        EXPECT_GE(grown, 0) << "lowered to at most cooldown - 20";
        EXPECT_LT(grown, 3.1f) << "and then counting on from there; picked at " << atPick;
        EXPECT_EQ(Column(0), std::vector<int>{});
    }
}

TEST_F(AdSchedulingTest, AdBreakScreenCountsRealTimeThenShowsTheAd) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "ad shown" : "ad failed");
        Fresh();
        Sounds().clear();
        // Opens the screen directly, without regard to the cooldown.
        sm().ShowAdBreak();
        Frames(1);
        EXPECT_EQ(engine::Time::timeScale(), 0) << "the board freezes";
        EXPECT_FALSE(sm().stateGame->TouchActive());
        EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), SoundName::AD_BREAK), 1);
        for (int i = 0; i < 60 && !adBreak().IsCounting(); ++i)
            Frames(1);
        ASSERT_TRUE(adBreak().IsCounting()) << "the In animation starts the count";

        double before = 0;
        // The timer limit of 2 ends the loop if the ad never comes. At 0.45 s, for example, the
        // ring must be half full.
        while (ads->shown.empty() && adBreak().ShowAdTimer() < 2) {
            before = adBreak().ShowAdTimer();
            EXPECT_NEAR(adBreak().imgFill->fillAmount, before / 0.9, 1e-4);
            Frames(1);
        }
        ASSERT_EQ(ads->shown, std::vector<std::string>{"adBreak"});
        // The last frame without an ad and the first one with it enclose the 0.9 s mark.
        EXPECT_LE(before, 0.9);
        EXPECT_GT(adBreak().ShowAdTimer(), 0.9) << "the first frame after 0.9 s";
        EXPECT_FLOAT_EQ(adBreak().imgFill->fillAmount, 1);
        EXPECT_EQ(sm().CurrentStateName(), ScreenName::AD_BREAK)
            << "the screen stays while the ad shows";

        Wait(3);
        EXPECT_EQ(engine::Time::timeScale(), 0) << "frozen for the whole ad";
        ads->Answer(shown);
        // Checked before another frame runs: the answer itself resets the clock, whether the ad
        // was shown or failed.
        EXPECT_FLOAT_EQ(gm().AdBreaks().DurationFromAdBreak(), 0);
        Wait(0.5);
        EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_TRUE(sm().stateGame->TouchActive());
    }
}

TEST_F(AdSchedulingTest, ReturnToTheAppCountsASessionUnlessTheGameSentThePlayerAway) {
    // sessionFlag false means that the game itself sent the player away, so the return adds no
    // session and brings no ad even where splash ads are allowed.
    struct Case {
        const char* name;
        const char* remote;
        bool sessionFlag, ready;
        int sessions;
        bool splashAd;
    };
    const Case cases[] = {
        {"splash ads off (default)", "", true, true, 1, false},
        {"back from the game's own ad", "{\"CanShowSplashAd\": true}", false, true, 0, false},
        {"splash ad", "{\"CanShowSplashAd\": true}", true, true, 1, true},
        {"splash ad, none ready", "{\"CanShowSplashAd\": true}", true, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(c.remote);
        // Has to follow Fresh, which creates a new InterAds with ready set to true.
        ads->ready = c.ready;
        GameEventLog::sessionFlag() = c.sessionFlag;
        // The count may carry over from earlier cases, so only its growth is compared.
        const int sessions = GameData::GetSessions();
        // Any value but zero would do; it makes the later reset visible.
        gm().AdBreaks().SetDurationFromAdBreak(100);
        eng->SetAppPaused(true);
        eng->SetAppPaused(false);
        EXPECT_TRUE(GameEventLog::sessionFlag());
        EXPECT_EQ(GameData::GetSessions(), sessions + c.sessions);
        EXPECT_TRUE(gm().AdBreaks().LongRest().IsLongRest()) << "every return starts a long rest";
        EXPECT_EQ(LoadingOverlay::instance()->IsShowing(), c.splashAd);
        // The checks at 0.7 s and 0.8 s enclose the end of the overlay.
        Wait(0.7);
        EXPECT_TRUE(ads->shown.empty()) << "the overlay stays 0.75 s";
        Wait(0.1);
        EXPECT_FALSE(LoadingOverlay::instance()->IsShowing());
        // InterAds records refused requests too, so the row with none ready proves that no ad was
        // requested.
        EXPECT_EQ(ads->shown,
                  c.splashAd ? std::vector<std::string>{"splashAd"} : std::vector<std::string>{});
        if (c.splashAd) {
            EXPECT_EQ(LoadingOverlay::instance()->Text(), "LOADING SPONSOR MESSAGE...");
            EXPECT_EQ(engine::Time::timeScale(), 0) << "the board waits behind the ad";
            ads->Answer(true);
            EXPECT_FLOAT_EQ(gm().AdBreaks().DurationFromAdBreak(), 0);
            EXPECT_EQ(engine::Time::timeScale(), 1);
        }
    }
}

}  // namespace
