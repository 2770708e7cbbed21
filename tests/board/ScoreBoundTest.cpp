#include "board/ScoreBound.h"

#include <gtest/gtest.h>

#include "board/ShootManager.h"
#include "game/GameManager.h"
#include "support/GameFixture.h"

using blendrix::ScoreBound;

// The bound rests on figures the game owns elsewhere: they must not drift apart.
TEST(ScoreBoundTest, RestsOnTheGamesOwnShotTimingAndValues) {
    EXPECT_GE(blendrix::GameManager::FlightTime(0), ScoreBound::MIN_SHOT_SECONDS);
    EXPECT_LE(1 + blendrix::ShootManager::StepFor(1.0f), ScoreBound::HIGHEST_SHOT_VALUE);
    EXPECT_EQ(ScoreBound::MaxScore(-5), ScoreBound::MaxScore(0));
    EXPECT_LT(ScoreBound::MaxScore(ScoreBound::MAX_RUN_SECONDS), int64_t{1} << 53);
    EXPECT_EQ(ScoreBound::MaxScore(1e12), ScoreBound::MaxScore(ScoreBound::MAX_RUN_SECONDS));
}

// The fastest play the rules allow: a shot the moment the last chain ended. Its shots and
// its score stay under the bound for its time.
class ScoreBoundPlayTest : public GameFixture {};

TEST_F(ScoreBoundPlayTest, TheFastestPlayStaysUnderTheBound) {
    Open();
    StartPlaying();
    int shots = 0;
    for (int frame = 0; frame < 60 * 60 && gm().GameState() != blendrix::State::End; ++frame) {
        if (!gm().IsDoingAnimShoot()) {
            Tap(shots % 4);
            ++shots;
        } else {
            Frames(1);
        }
        ASSERT_LE(shots, ScoreBound::MaxShots(gm().GameDuration()));
        ASSERT_LE(gm().Score(), ScoreBound::MaxScore(gm().GameDuration()));
    }
    EXPECT_GT(shots, 20);
    EXPECT_GT(gm().Score(), 0);
}
