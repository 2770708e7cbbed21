/*
 * Checks how StateManager moves between screens: which requests it accepts, which screens stay
 * entered, who gets touches and back keys, and when the rating prompt is requested. The fixture
 * builds the real game scene, adds a probe screen and waits out the start-up window before a test
 * runs. Switch then requests a screen and waits until the change is over, while tests about the
 * change itself call LoadNextState directly. The rating test stands apart and launches a whole
 * game for each combination of seed, best score and rated flag.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Time.h"
#include "framework/ScreenName.h"
#include "screens/GameState.h"
#include "screens/StateManager.h"
#include "screens/game/StateGame.h"
#include "support/GameFixture.h"
#include "ui/ScreenKit.h"

using namespace blendrix;

namespace {

// Stands in for a real screen and only counts, so a test can tell that the key reached this screen
// and how often.
struct CountingScreen : GameState {
    int backKeys = 0;
    void OnKeyBack() override { ++backKeys; }
};

class StateManagerTest : public GameFixture {
protected:
    void SetUp() override { OpenWithScreens(); }

    // The game scene as the game builds it, plus a probe screen that counts back keys.
    void OpenWithScreens() {
        store.SetInt("finishTutorial", 1);
        eng->SetScene(BuildGameScene(templates, tutorialHand.get(), skins));
        // The probe joins the list before the first frame runs, so it goes through start-up along
        // with the other screens.
        StateManager::instance()->states.push_back(
            kit::CreateScreen<CountingScreen>(eng->scene(), "Probe", 10));
        Frames(1);
        Wait(0.25);  // the start-up window of 0.2 s
    }
    StateManager& sm() { return *StateManager::instance(); }
    GameState& Screen(const char* name) { return *sm().FindStateByName(name); }
    // The 0.5 s wait outlasts the switch: a request is still dropped 0.2 s into one, and the
    // manager is free again after 0.45 s. With a shorter wait the next Switch could be ignored.
    void Switch(const char* name, bool replace = true) {
        sm().LoadNextState(name, replace);
        Wait(0.5);
    }
};

TEST_F(StateManagerTest, EveryScreenNameHasItsScreen) {
    for (const char* name : ScreenName::ALL) {
        // The lookup gives null for a name without a screen, so the assertion must come before the
        // dereference.
        const GameState* screen = sm().FindStateByName(name);
        ASSERT_NE(screen, nullptr) << name << " is not in the scene the game builds";
        EXPECT_EQ(screen->gameObject().name, name);
    }
}

TEST_F(StateManagerTest, SecondRequestWithinTheSwitchIsDropped) {
    sm().LoadNextState(ScreenName::PAUSE);
    EXPECT_TRUE(sm().IsBusy());
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME)
        << "the outgoing screen until the switch ends";
    Wait(0.2);
    // Asked for 0.2 s into the switch to the pause menu, so it must be dropped and not queued: 0.3
    // s later PAUSE is current and RULES has not been entered.
    sm().LoadNextState(ScreenName::RULES);
    Wait(0.3);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::PAUSE);
    EXPECT_FALSE(Screen(ScreenName::RULES).isShowing);
    EXPECT_FALSE(sm().IsBusy());
}

TEST_F(StateManagerTest, AskingForTheCurrentScreenLogsItsNameAndChangesNothing) {
    Switch(ScreenName::PAUSE);
    // The earlier switch may have logged the same name, so the log is emptied to make the match
    // below belong to the repeated request.
    logged.clear();
    sm().LoadNextState(ScreenName::PAUSE);
    EXPECT_TRUE(Logged(ScreenName::PAUSE));
    EXPECT_FALSE(sm().IsBusy());
}

TEST_F(StateManagerTest, OverlaysKeepTheScreenUnderneathAndGameExitsBoth) {
    Switch(ScreenName::PAUSE);
    Switch(ScreenName::SHOP_DIAMOND, false);
    EXPECT_TRUE(Screen(ScreenName::PAUSE).isShowing)
        << "an overlay leaves the screen under it entered";
    const auto showing = sm().ShowingStates();
    EXPECT_NE(std::find(showing.begin(), showing.end(), ScreenName::PAUSE), showing.end());
    EXPECT_NE(std::find(showing.begin(), showing.end(), ScreenName::SHOP_DIAMOND), showing.end());
    Switch(ScreenName::GAME);
    EXPECT_FALSE(Screen(ScreenName::PAUSE).isShowing);
    EXPECT_FALSE(Screen(ScreenName::SHOP_DIAMOND).isShowing);
    EXPECT_TRUE(sm().isInGame);
    // Leaving a screen clears isShowing first, and its object is switched off later, after the
    // closing animation.
    Wait(0.5);
    EXPECT_FALSE(Screen(ScreenName::PAUSE).gameObject().activeSelf())
        << "put away once its Out has played";
}

TEST_F(StateManagerTest, TheSwitchWindowRunsOnRealTimeWhileTheBoardIsFrozen) {
    // With the scale at 0 no game time passes, so a switch timed by the game clock would stay busy
    // for good.
    engine::Time::SetTimeScale(0);
    sm().LoadNextState(ScreenName::PAUSE);
    Wait(0.45);
    EXPECT_FALSE(sm().IsBusy());
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::PAUSE);
}

TEST_F(StateManagerTest, TouchesReachTheBoardOnlyOnTheGameScreen) {
    Switch(ScreenName::PAUSE);
    EXPECT_FALSE(sm().stateGame->TouchActive());
    EXPECT_FALSE(sm().isInGame);
    Switch(ScreenName::GAME);
    EXPECT_TRUE(sm().stateGame->TouchActive());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(StateManagerTest, BackKeyGoesToTheCurrentScreen) {
    Switch("Probe");
    // The cast gives null if the name led to a different kind of screen, and the next line stops
    // the test before it is used.
    auto* screen = dynamic_cast<CountingScreen*>(&Screen("Probe"));
    ASSERT_NE(screen, nullptr);
    eng->input.QueueKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(screen->backKeys, 1);
}

TEST(StateManagerStartTest, RatingPromptOnlyAboveOneHundredAndAboutHalfTheLaunches) {
    // Launches one game with the given seed, best score and rated flag, and tells whether the
    // rating screen was among the states requested.
    const auto shownAt = [](uint64_t seed, int best, bool rated) {
        struct Launch : GameFixture {
            Launch(uint64_t s, int best, bool rated) : GameFixture(s) {
                store.SetInt("highscoreClassic", best);
                store.SetInt("rate", rated ? 1 : 0);
                Open();
            }
            // The fixture is created by hand here, and googletest's Test leaves TestBody pure
            // virtual, so an empty body is needed to make the type instantiable.
            void TestBody() override {}
        } launch(seed, best, rated);
        const auto& asked = StateManager::instance()->RequestedStates();
        return std::count(asked.begin(), asked.end(), ScreenName::RATE_US) > 0;
    };
    // A good unrated player sees it on about half the launches ...
    std::vector<uint64_t> coinSaysYes;
    // A fair coin gives about 20 yes answers in 40 launches. The bounds of 8 and 32 leave 12
    // either way, wide enough for chance but narrow enough to catch a prompt that nearly always or
    // hardly ever shows.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        if (shownAt(seed, 101, false))
            coinSaysYes.push_back(seed);
    }
    EXPECT_GE(coinSaysYes.size(), 8u);
    EXPECT_LE(coinSaysYes.size(), 32u);
    // ... and the gates hold on exactly those launches where the coin would open it.
    for (uint64_t seed : coinSaysYes) {
        // The same seed repeats the coin's yes, so a missing prompt can only come from the gate.
        // On other seeds it would prove nothing.
        EXPECT_FALSE(shownAt(seed, 100, false)) << "a best of 100 is not enough; seed " << seed;
        EXPECT_FALSE(shownAt(seed, 101, true)) << "an already rated game; seed " << seed;
    }
}

}  // namespace
