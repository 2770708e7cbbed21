/*
 * Checks how the block holder sinks and lifts, how crossing the limit line ends a timed run, and
 * what a continue removes. Tests place blocks straight into cells with a mode chosen up front,
 * move the holder by hand where a height matters, then let time pass and read back height, state
 * or requested screens. Higher rows hang lower, so a long column brings the line close without a
 * long wait. Neighbours in a column get different values so that the stack keeps its length.
 */
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "game/AlertSignController.h"
#include "screens/StateManager.h"
#include "support/GameFixture.h"

using namespace blendrix;

namespace {

// With a reward reported as available, the first loss can lead to the continue screen instead of
// straight to the end screen.
struct ReadyAds : AdsManager {
    bool IsRewardAvailable() const override { return true; }
};

class BoardAdvanceTest : public GameFixture {
protected:
    void OpenIn(Gamemode mode) {
        // The mode goes into the store before Open, so the scene is opened with it already in
        // place.
        store.SetInt("mode", mode == Gamemode::Time ? 1 : 0);
        Open();
        StartPlaying();
    }
    float HolderY() { return gm().Parts().blockHolder->position().y; }
    const std::vector<std::string>& Requested() {
        return StateManager::instance()->RequestedStates();
    }
};

TEST_F(BoardAdvanceTest, TimeBoardSinksOnlyWithBlocksAndHalvesUnderTheAlert) {
    OpenIn(Gamemode::Time);
    Wait(2);
    EXPECT_FLOAT_EQ(HolderY(), Constant::BLOCKS_HOLDER_START_Y) << "an empty board does not sink";

    Put(0, 0, 3);
    const float before = HolderY();
    Wait(1);
    EXPECT_NEAR(before - HolderY(), 0.07f, 1e-3f);
    EXPECT_FALSE(gm().Parts().alertSignController->isAlert);

    // Hang a block low enough to be near the limit line: speed halves, the sign pulses.
    for (int row = 1; row < 9; ++row)
        Put(1, row, 1 + row % 2 * 3);
    Put(0, 9, 2);
    gm().Parts().blockHolder->SetPosition({0, 3.422f, 0});
    const float high = HolderY();
    Wait(1);
    ASSERT_TRUE(gm().CheckAlert()) << gm().BlockAt(0, 9)->transform().position().y;
    // Half of the 0.07 units per second measured above: 0.07 / 2 = 0.035. The tolerance is wider
    // here, 0.002 instead of 0.001.
    EXPECT_NEAR(high - HolderY(), 0.035f, 2e-3f);
    EXPECT_TRUE(gm().Parts().alertSignController->isAlert);
}

TEST_F(BoardAdvanceTest, LiftsNeverRiseAboveTheStartHeight) {
    OpenIn(Gamemode::Time);
    // A merge lifts by 0.2 and a landing by 0.05, both capped at 3.422. So 3.0 reaches 3.2 or
    // 3.05, while 3.3 + 0.2 = 3.5 and 3.4 + 0.05 = 3.45 stop at the cap. No block is placed, so
    // sinking can't disturb the heights.
    const struct {
        float from;
        bool merge;
        float to;
    } cases[] = {
        {3.0f, true, 3.2f}, {3.0f, false, 3.05f}, {3.3f, true, 3.422f}, {3.4f, false, 3.422f}};
    for (auto c : cases) {
        gm().Parts().blockHolder->SetPosition({0, c.from, 0});
        if (c.merge) {
            gm().MoveBlocksUp();
        } else {
            gm().MoveBlocksUpALittle();
        }
        Wait(0.3);
        EXPECT_NEAR(HolderY(), c.to, 1e-4f) << c.from << (c.merge ? " merge" : " landing");
        EXPECT_FALSE(gm().IsMovingUp());
    }
}

TEST_F(BoardAdvanceTest, TimeRunEndsWhenABlockCrossesTheLine) {
    OpenIn(Gamemode::Time);
    for (int row = 0; row < 8; ++row)
        Put(2, row, 1 + row % 2);
    gm().Parts().blockHolder->SetPosition({0, 2.0f, 0});  // row 7 sits at 2.0 - 4.33 = -2.33
    ASSERT_FALSE(gm().CheckEndGame());
    Wait(10);  // 0.27 to go at the halved speed, then the 0.8 s blink
    EXPECT_EQ(gm().GameState(), State::End);
    ASSERT_FALSE(Requested().empty());
    EXPECT_EQ(Requested().back(), ScreenName::END);
    const auto& sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), SoundName::WARNING_2), sounds.end());
}

TEST_F(BoardAdvanceTest, ContinueOfferedOnceThenTheSecondLossGoesToEnd) {
    eng->SetScene(std::make_unique<engine::Scene>("Empty"));
    store.SetInt("finishTutorial", 1);
    auto scene = BuildGameScene(templates, tutorialHand.get(), skins);
    // Stands in for the ads facade: the scene's lookups find this one.
    auto* ads = scene->CreateObject("Ads")->AddComponent<ReadyAds>();
    scene->CacheSingleton(typeid(AdsManager), ads);
    eng->SetScene(std::move(scene));
    Frames(1);
    StartPlaying();
    gm().Die();
    EXPECT_EQ(Requested().back(), ScreenName::CONTINUE);
    gm().Continue();
    Wait(2);
    // The one revive is spent by now, which is why the same Die() call leads to END below although
    // an ad is still available.
    EXPECT_FALSE(gm().Run().CanRevive());
    EXPECT_EQ(gm().GameState(), State::Playing);
    gm().Die();
    EXPECT_EQ(Requested().back(), ScreenName::END);
}

TEST_F(BoardAdvanceTest, ContinueRemovesWholeLowestValuesUntilThreeTenthsAreGone) {
    OpenIn(Gamemode::Classic);
    // 1,1,2,2,2,3,3,3,3,4 over the columns: count 3 is reached after the 2s.
    const int values[] = {1, 1, 2, 2, 2, 3, 3, 3, 3, 4};
    const int cols[] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
    int rows[4] = {};
    // rows holds the next free row of each column, so the columns fill without gaps: column 0 gets
    // 1, 2, 3 and column 1 gets 1, 3, 4.
    for (int i = 0; i < 10; ++i)
        Put(cols[i], rows[cols[i]]++, values[i]);
    gm().Continue();
    Wait(3);
    std::vector<int> left;
    for (int col = 0; col < 4; ++col) {
        for (int v : Column(col))
            left.push_back(v);
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<int>{3, 3, 3, 3, 4})) << "the 1s and 2s went, nothing merges";
    EXPECT_EQ(gm().GameState(), State::Playing);
    EXPECT_FALSE(gm().IsDoingAnimShoot());
}

TEST_F(BoardAdvanceTest, ContinueWithFewBlocksRemovesNothing) {
    OpenIn(Gamemode::Classic);
    Put(0, 0, 1);
    Put(1, 0, 2);
    Put(2, 0, 3);
    gm().Continue();
    Wait(3);
    // Three tenths of 3 blocks is 0.9, less than one whole block, and even the lowest value has to
    // stay.
    EXPECT_EQ(gm().BlocksOnBoard(), 3);
}

}  // namespace
