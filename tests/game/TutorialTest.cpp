/*
 * Plays the tutorial of a first launch from its first step to normal play. The fixture opens the
 * game with the tutorial still ahead and waits for the preview blocks; five shots in fixed columns
 * then walk through the steps. What follows is checked too: the finished flag, the rules screen,
 * and the mode that normal play takes.
 */
#include <gtest/gtest.h>

#include "framework/ScreenName.h"
#include "game/TutorialAnim.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "services/TrackingManager.h"
#include "support/GameFixture.h"
#include "support/RecordingAnalytics.h"

using namespace blendrix;

namespace {

class TutorialTest : public GameFixture {
protected:
    void SetUp() override {
        Open(false);
        Wait(0.5);  // the preview blocks slide in first
    }
    void ShootTutorial(int col) { ShootAndSettle(col, 2.5); }
};

TEST_F(TutorialTest, FirstLaunchGuidesFiveShotsIntoTwoMerges) {
    ASSERT_EQ(gm().GameState(), State::TutorialStep00);
    EXPECT_EQ(gm().PreviewBlock()->num, 4);
    EXPECT_EQ(gm().PreviewBlock01()->num, 4);
    // Only the shown column takes the shot.
    Tap(0);
    Wait(0.5);
    EXPECT_EQ(gm().GameState(), State::TutorialStep00);
    EXPECT_EQ(gm().BlocksOnBoard(), 0);

    // The shots carry 4, 4, 5, 3 and 3, and each row gives the value waiting after its shot. The
    // two 4s merge in column 1; the 5 goes to column 2 and the 3s merge under it. The fifth shot
    // ends the tutorial, so it is checked apart.
    const struct {
        int col;
        State after;
        int current;
    } steps[] = {{1, State::TutorialStep01, 4},
                 {1, State::TutorialStep02, 5},
                 {2, State::TutorialStep03, 3},
                 {2, State::TutorialStep04, 3}};
    for (auto s : steps) {
        ShootTutorial(s.col);
        EXPECT_EQ(gm().GameState(), s.after);
        EXPECT_EQ(gm().PreviewBlock()->num, s.current) << StateName(s.after);
    }
    EXPECT_EQ(Column(1), std::vector<int>{5}) << "4 and 4 made a 5";
    ShootTutorial(2);
    EXPECT_EQ(Column(2), (std::vector<int>{5, 4})) << "3 and 3 made a 4 under the 5";
    EXPECT_TRUE(GameData::IsFinishTutorialFromPlayerPref());
    Wait(4);
    EXPECT_EQ(gm().GameState(), State::Playing);
    EXPECT_EQ(StateManager::instance()->RequestedStates().back(), ScreenName::RULES);
    std::vector<TutorialAnim*> hands;
    eng->scene().FindObjectsOfType<TutorialAnim>(hands);
    EXPECT_TRUE(hands.empty()) << "the hand went back to the pool";
    EXPECT_EQ(gm().Run().SameTimeMerges(), 2) << "the tutorial's merges carry into the first chain";
}

TEST_F(TutorialTest, TheModeAfterwardsFollowsTheDefaultNotTheStoredOne) {
    RecordingAnalytics analytics;
    TrackingManager::UseService(&analytics);
    // Written after the game has opened, so it stands for a stored Time mode that the end of the
    // tutorial must overrule.
    store.SetInt("mode", 1);
    for (int col : {1, 1, 2, 2, 2})
        ShootTutorial(col);
    Wait(4);
    EXPECT_EQ(GameData::GetMode(), 0);
    EXPECT_EQ(gm().Mode(), Gamemode::Classic);
    EXPECT_TRUE(analytics.Has("property defaultMode=classic"));
    EXPECT_TRUE(
        analytics.Has("event newgame mode_name=normal skin_name=" + SkinManager::CurrentSkinID()));
    // The service is a local object, so the pointer to it has to be taken back before the test
    // returns.
    TrackingManager::UseService(nullptr);
}

}  // namespace
