/*
 * Follows the diamond timer from the first shot of a run to a diamond appearing, timing out or
 * being collected. Time is advanced in steps that stop just before and just after a limit, so both
 * sides of it are checked. Collecting is tested apart from the timer, by placing the diamond
 * directly and watching the balance, the run and the sounds.
 */
#include <gtest/gtest.h>

#include "data/Wallet.h"
#include "framework/SoundName.h"
#include "game/SpawnDiamondTimer.h"
#include "support/GameFixture.h"

using namespace blendrix;

namespace {

class DiamondTimerTest : public GameFixture {
protected:
    void SetUp() override {
        Open();
        StartPlaying();
        // A settled board with a block in every column, so every draw can place a diamond.
        for (int col = 0; col < 4; ++col)
            Put(col, 0, col + 1);
    }
    SpawnDiamondTimer& timer() { return *gm().Parts().spawnDiamondTimer; }
    int DiamondsOnBoard() {
        int n = 0;
        for (int col = 0; col < Board::COLUMNS; ++col) {
            for (int row = 0; row < Board::ROWS; ++row) {
                const Block* b = gm().BlockAt(col, row);
                // Counts a cell only when the block on screen and the board's data both carry the
                // diamond, so a mismatch between them shows up as a missing one. Empty cells give
                // null and are skipped first.
                n += b && b->isHasCoin && gm().GetBoard().At(col, row).diamond ? 1 : 0;
            }
        }
        return n;
    }
    void FirstShot() {
        // A 5 matches none of the starting values 1 to 4, so this shot starts the timer without
        // merging anything.
        SetCurrent(5);
        ShootAndSettle(0, 1);
    }
};

TEST_F(DiamondTimerTest, NothingBeforeTheFirstShotNorInTheFirstFifteenSeconds) {
    Wait(20);
    EXPECT_EQ(timer().State(), TimerState::NotStarted)
        << "the timer waits for the run's first shot";
    FirstShot();
    // Still short of the 15 s; the 3 s further down carry the timer past them.
    Wait(13);
    EXPECT_EQ(DiamondsOnBoard(), 0);
    Wait(3);
    EXPECT_EQ(DiamondsOnBoard(), 1);
    EXPECT_TRUE(gm().Run().HasDiamondOnBoard());
    EXPECT_EQ(timer().State(), TimerState::Spawned);
}

TEST_F(DiamondTimerTest, AnUncollectedDiamondVanishesAfterThirtySecondsAndASwapRestartsThem) {
    FirstShot();
    Wait(16);
    ASSERT_EQ(timer().State(), TimerState::Spawned);
    Wait(20);
    timer().OnSwap();
    // 20 + 20 s is beyond the 30 s limit, so the diamond survives only if the swap restarted the
    // count. The next 11 s make 31 since the swap.
    Wait(20);
    EXPECT_EQ(DiamondsOnBoard(), 1) << "the swap restarted the 30 s";
    Wait(11);
    EXPECT_EQ(timer().State(), TimerState::TimeOut);
    EXPECT_FALSE(gm().Run().HasDiamondOnBoard());
    Wait(1);
    EXPECT_EQ(DiamondsOnBoard(), 0);
}

TEST_F(DiamondTimerTest, PauseBetweenDiamondsIsDrawnOnceInItsRange) {
    const float pause = timer().RandomDurationValue();
    EXPECT_GE(pause, 10);
    EXPECT_LE(pause, 30);
    gm().Restart();
    Frames(1);
    // An exact comparison is right here: a restart must keep the drawn value, not draw a new one.
    EXPECT_EQ(timer().RandomDurationValue(), pause);
}

TEST_F(DiamondTimerTest, MergingTheCarrierCollectsItWithItsOwnSound) {
    ASSERT_TRUE(gm().PlaceDiamond(1, 0));  // value 2
    const int before = Wallet::Balance();
    // Drops the sounds heard so far, so that the checks below concern this shot alone.
    Sounds().clear();
    SetCurrent(2);
    ShootAndSettle(1);
    EXPECT_EQ(Wallet::Balance(), before + 1);
    EXPECT_FALSE(gm().Run().HasDiamondOnBoard());
    EXPECT_NE(std::find(Sounds().begin(), Sounds().end(), SoundName::MERGE_DIAMOND),
              Sounds().end());
    EXPECT_EQ(std::find(Sounds().begin(), Sounds().end(), SoundName::MATCH_1), Sounds().end());
}

TEST_F(DiamondTimerTest, ShootingIntoADiamondBlockCollectsIt) {
    // This is a cell that is itself a diamond, marked by coin, unlike a numbered block that
    // carries one. The shot 5 takes over its cell, and the 3 above doesn't match, so the 5 stays
    // there.
    gm().RestoreBlock(2, 1, 0, true);
    ASSERT_TRUE(gm().GetBoard().At(2, 1).coin);
    const int before = Wallet::Balance();
    SetCurrent(5);
    ShootAndSettle(2);
    EXPECT_EQ(Wallet::Balance(), before + 1);
    ASSERT_NE(gm().BlockAt(2, 1), nullptr);
    EXPECT_FALSE(gm().BlockAt(2, 1)->isCoin);
    EXPECT_EQ(gm().BlockAt(2, 1)->num, 5);
    EXPECT_NE(std::find(Sounds().begin(), Sounds().end(), SoundName::DIAMOND_2), Sounds().end());
}

}  // namespace
