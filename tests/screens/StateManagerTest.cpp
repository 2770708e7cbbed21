#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Time.h"
#include "screens/GameState.h"
#include "screens/StateManager.h"
#include "screens/game/StateGame.h"
#include "support/GameFixture.h"
#include "ui/ScreenKit.h"

using namespace blendrix;

namespace {

struct CountingScreen : GameState {
    int backKeys = 0;
    void OnKeyBack() override { ++backKeys; }
};

class StateManagerTest : public GameFixture {
protected:
    void SetUp() override { OpenWithScreens(); }

    // The game scene plus stand-in screens under the names the flow uses.
    void OpenWithScreens() {
        store.SetInt("finishTutorial", 1);
        eng->SetScene(BuildGameScene(templates, tutorialHand.get(), skins));
        // Stand-ins for the screens that do not exist yet, and a probe that counts calls.
        for (const char* name : {"ShopDiamond", "ChooseSkin", "Noti", "Probe"}) {
            if (StateManager::instance()->FindStateByName(name) != nullptr)
                continue;
            auto* screen = kit::CreateScreen<CountingScreen>(eng->scene(), name, 10);
            StateManager::instance()->states.push_back(screen);
        }
        Frames(1);
        Wait(0.25);  // the start-up window of 0.2 s
    }
    StateManager& sm() { return *StateManager::instance(); }
    GameState& Screen(const char* name) { return *sm().FindStateByName(name); }
    void Switch(const char* name, bool replace = true) {
        sm().LoadNextState(name, replace);
        Wait(0.5);
    }
};

TEST_F(StateManagerTest, SecondRequestWithinTheSwitchIsDropped) {
    sm().LoadNextState("Pause");
    EXPECT_TRUE(sm().IsBusy());
    EXPECT_EQ(sm().CurrentStateName(), "Game") << "the outgoing screen until the switch ends";
    Wait(0.2);
    sm().LoadNextState("Rules");
    Wait(0.3);
    EXPECT_EQ(sm().CurrentStateName(), "Pause");
    EXPECT_FALSE(Screen("Rules").isShowing);
    EXPECT_FALSE(sm().IsBusy());
}

TEST_F(StateManagerTest, AskingForTheCurrentScreenLogsItsNameAndChangesNothing) {
    Switch("Pause");
    logged.clear();
    sm().LoadNextState("Pause");
    EXPECT_TRUE(Logged("Pause"));
    EXPECT_FALSE(sm().IsBusy());
}

TEST_F(StateManagerTest, OverlaysKeepTheScreenUnderneathAndGameExitsBoth) {
    Switch("Pause");
    Switch("ShopDiamond", false);
    EXPECT_TRUE(Screen("Pause").isShowing) << "an overlay leaves the screen under it entered";
    const auto showing = sm().ShowingStates();
    EXPECT_NE(std::find(showing.begin(), showing.end(), "Pause"), showing.end());
    EXPECT_NE(std::find(showing.begin(), showing.end(), "ShopDiamond"), showing.end());
    Switch("Game");
    EXPECT_FALSE(Screen("Pause").isShowing);
    EXPECT_FALSE(Screen("ShopDiamond").isShowing);
    EXPECT_TRUE(sm().isInGame);
    Wait(0.5);
    EXPECT_FALSE(Screen("Pause").gameObject().activeSelf()) << "put away once its Out has played";
}

TEST_F(StateManagerTest, TheSwitchWindowRunsOnRealTimeWhileTheBoardIsFrozen) {
    engine::Time::SetTimeScale(0);
    sm().LoadNextState("Pause");
    Wait(0.45);
    EXPECT_FALSE(sm().IsBusy());
    EXPECT_EQ(sm().CurrentStateName(), "Pause");
}

TEST_F(StateManagerTest, TouchesReachTheBoardOnlyOnTheGameScreen) {
    Switch("Pause");
    EXPECT_FALSE(sm().stateGame->TouchActive());
    EXPECT_FALSE(sm().isInGame);
    Switch("Game");
    EXPECT_TRUE(sm().stateGame->TouchActive());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(StateManagerTest, BackKeyGoesToTheCurrentScreen) {
    Switch("Probe");
    auto* screen = dynamic_cast<CountingScreen*>(&Screen("Probe"));
    ASSERT_NE(screen, nullptr);
    eng->input.QueueKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(screen->backKeys, 1);
}

TEST(StateManagerStartTest, RatingPromptOnlyAboveOneHundredAndAboutHalfTheLaunches) {
    const auto shownAt = [](uint64_t seed, int best, bool rated) {
        struct Launch : GameFixture {
            Launch(uint64_t s, int best, bool rated) : GameFixture(s) {
                store.SetInt("highscoreClassic", best);
                store.SetInt("rate", rated ? 1 : 0);
                Open();
            }
            void TestBody() override {}
        } launch(seed, best, rated);
        const auto& asked = StateManager::instance()->RequestedStates();
        return std::count(asked.begin(), asked.end(), "RateUs") > 0;
    };
    // A good unrated player sees it on about half the launches ...
    std::vector<uint64_t> coinSaysYes;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        if (shownAt(seed, 101, false))
            coinSaysYes.push_back(seed);
    }
    EXPECT_GE(coinSaysYes.size(), 8u);
    EXPECT_LE(coinSaysYes.size(), 32u);
    // ... and the gates hold on exactly those launches where the coin would open it.
    for (uint64_t seed : coinSaysYes) {
        EXPECT_FALSE(shownAt(seed, 100, false)) << "a best of 100 is not enough; seed " << seed;
        EXPECT_FALSE(shownAt(seed, 101, true)) << "an already rated game; seed " << seed;
    }
}

}  // namespace
