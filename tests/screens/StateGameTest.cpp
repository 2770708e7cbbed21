/*
 * Drives the play field's screen through the real game scene and checks how it handles the tap
 * that starts a run, the time scale and the diamond counter. Taps and state requests go in through
 * the fixture and StateManager, and the effects are read from the screen, the game manager and the
 * clock. SetUp opens the game and waits 0.3 s, so tests start from a settled scene.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "screens/StateManager.h"
#include "screens/game/StateGame.h"
#include "screens/gamebar/GameBarController.h"
#include "support/GameFixture.h"

using namespace blendrix;

namespace {

class StateGameTest : public GameFixture {
protected:
    void SetUp() override {
        Open();
        Wait(0.3);
    }
    StateGame& screen() { return *StateManager::instance()->stateGame; }
};

TEST_F(StateGameTest, TheTapAnimationKeepsTouchesFromTheBoard) {
    ASSERT_EQ(gm().GameState(), State::TouchToPlay);
    Tap(2);
    EXPECT_FALSE(screen().TouchActive()) << "during the 0.2 s tap animation";
    EXPECT_EQ(gm().GameState(), State::TouchToPlay);
    Tap(2);  // lands on nothing
    Wait(0.3);
    EXPECT_TRUE(screen().TouchActive());
    EXPECT_EQ(gm().GameState(), State::Playing);
    EXPECT_EQ(gm().BlocksOnBoard(), 0) << "the first tap only starts the run";
}

// From the second run on the ring used to stay three times its size and fill the board.
TEST_F(StateGameTest, TheTapToPlayRingRestsAtItsSizeEachTimeItShows) {
    ASSERT_NE(screen().imgTapToPlayBG, nullptr);
    // This is a copy, so it keeps the resting scale while the animation changes the live one.
    const engine::Vec3 rest = screen().imgTapToPlayBG->transform().localScale;
    // The second pass matters most: only there can a scale left over from an earlier run show up.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Tap(2);
        Frames(3);
        EXPECT_GT(screen().imgTapToPlayBG->transform().localScale.x, rest.x)
            << "it grows on the tap";
        Wait(0.5);
        screen().ShowTapToPlay();
        EXPECT_FLOAT_EQ(screen().imgTapToPlayBG->transform().localScale.x, rest.x);
        EXPECT_FLOAT_EQ(screen().imgTapToPlayBG->transform().localScale.y, rest.y);
        Wait(0.5);
        EXPECT_FLOAT_EQ(screen().imgTapToPlayBG->transform().localScale.x, rest.x);
        // Puts the game back before its first tap, so the next pass can start a run again.
        gm().SetState(State::TouchToPlay);
    }
}

TEST_F(StateGameTest, ChooseModeFreezesTheBoardAndGameUnfreezesIt) {
    StartPlaying();
    screen().OnChooseModeClicked();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    Wait(0.5);
    EXPECT_EQ(StateManager::instance()->CurrentStateName(), ScreenName::CHOOSE_MODE);
    StateManager::instance()->LoadNextState(ScreenName::GAME);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1)
        << "entering the play field restarts the clock at once";
}

TEST_F(StateGameTest, EnteringShowsTheStoredDiamonds) {
    StartPlaying();
    // The store changes while the screen is already up, so the label can show 321 only if entering
    // the screen again reads the stored value.
    store.SetInt("diamond", 321);
    StateManager::instance()->LoadNextState(ScreenName::PAUSE);
    Wait(0.5);
    StateManager::instance()->LoadNextState(ScreenName::GAME);
    Wait(0.5);
    auto* bar = StateManager::instance()->gameBarController;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->txtDiamondValue->text, "321");
}

}  // namespace
