/*
 * Plays the merge rules directly on a BoardRun, with no scene or clock. Each board test fills
 * cells by hand, by settled placement, by restoring or by a launched shot, and compares the
 * outcome with hand-worked values. Where merges matter, passes and shifts alternate until no pass
 * begins, and the recorded steps, the score and the remaining column are checked. The last test
 * draws shot values from a seeded source and compares their shares.
 */
#include "board/BoardRun.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/Random.h"

using namespace blendrix;

namespace {

constexpr int R = BoardConstant::RAINBOW_BLOCK;

// A stored board restored, columns listed from row 0 outwards: every block is queued.
BoardRun Restored(const std::vector<std::vector<int>>& columns) {
    BoardRun run;
    for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
        for (int row = 0; row < static_cast<int>(columns[col].size()); ++row)
            run.RestoreBlock(col, row, columns[col][row], false);
    }
    return run;
}

// The loop has no row limit of its own: it ends at the first unfilled cell, so a block beyond a
// gap would be missing from the result.
std::vector<int> Column(const BoardRun& run, int col) {
    std::vector<int> v;
    for (int row = 0; run.GetBoard().At(col, row).filled; ++row)
        v.push_back(run.GetBoard().At(col, row).num);
    return v;
}

// Passes and shifts until the board is quiet; the merges of each pass.
std::vector<std::vector<MergeStep>> Settle(BoardRun& run) {
    std::vector<std::vector<MergeStep>> passes;
    while (run.BeginPass()) {
        // The entry is added before the first merge, so a pass that merges nothing would still
        // count in passes.size().
        passes.emplace_back();
        while (const auto m = run.MergeNext())
            passes.back().push_back(*m);
        run.EndPass();
        run.Shift();
    }
    // Called once after the last pass, not after each: the step count must live through the whole
    // chain to give the factors 1, 2 and 3 in the chain test.
    run.EndChain();
    return passes;
}

TEST(BoardRunTest, ChainsMergeUpwardsAndScoreByTheirStep) {
    // Three 3s and a 4 above them: 3+3 (the upper one survives), then 4+4 one pass later.
    BoardRun run;
    // From row 0 outwards the column is 5, 4, 3 and the shot is another 3 in row 3. So 3+3 makes
    // 4, 4+4 makes 5 and 5+5 makes 6, one pass each.
    run.PlaceSettled(0, 0, 5);
    run.PlaceSettled(0, 1, 4);
    run.PlaceSettled(0, 2, 3);
    run.SetCurrent(3);
    run.Launch(0, 3);
    ASSERT_FALSE(run.Land().diamondBlock);
    const auto passes = Settle(run);
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0][0].survivor, (Coord{0, 2}));
    EXPECT_EQ(passes[0][0].absorbed, (Coord{0, 3}));
    EXPECT_EQ(passes[0][0].value, 4);
    EXPECT_EQ(passes[1][0].value, 5);
    EXPECT_EQ(passes[2][0].value, 6);
    EXPECT_EQ(Column(run, 0), std::vector<int>{6});
    // 2 x (4 - 1) x 1 + 2 x (5 - 1) x 2 + 2 x (6 - 1) x 3
    EXPECT_EQ(run.Score(), 6 + 16 + 30);
    EXPECT_EQ(run.SameTimeMerges(), 0) << "the chain's end starts the count again";
}

TEST(BoardRunTest, RainbowAboveAPairAbsorbsTheSurvivorInTheSamePass) {
    BoardRun run;
    run.PlaceSettled(0, 0, R);
    run.PlaceSettled(0, 1, 5);
    run.PlaceSettled(0, 2, 5);
    // The outer 5 goes first, so 5+5 makes a 6 in row 1 that then meets the rainbow. Had row 1
    // gone first, its 5 would have merged with the rainbow above it into a 6, leaving the outer 5
    // without a partner.
    run.Enqueue({0, 2});
    run.Enqueue({0, 1});
    const auto passes = Settle(run);
    ASSERT_FALSE(passes.empty());
    ASSERT_EQ(passes[0].size(), 2u) << "5+5 then the rainbow takes the new 6";
    EXPECT_EQ(passes[0][1].value, 7);
    EXPECT_EQ(Column(run, 0), std::vector<int>{7});
}

TEST(BoardRunTest, TwoTensMakeTheRainbowAndRaiseTheNextScores) {
    // Both pairs merge in one pass, so neither score gets a chain factor above 1. Column 0 goes
    // first, which is why the 3s already score with one rainbow counted.
    BoardRun run = Restored({{10, 10}, {3, 3}});
    const auto passes = Settle(run);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_TRUE(passes[0][0].rainbowFlag);
    EXPECT_EQ(run.RainbowCount(), 1);
    // The rainbow scores with the count before it: 2 x (11 - 1); the 3s after it: 2 x (4 + 1 - 1).
    EXPECT_EQ(run.Score(), 20 + 8);
}

TEST(BoardRunTest, ALandingCollectsTheDiamondBlockInItsCell) {
    BoardRun run;
    run.PlaceSettled(1, 0, 2);
    // Number 0 with the diamond flag makes a diamond-only block. It does not push the landing row
    // outwards: the shot lands in row 1 itself, not in row 2.
    run.RestoreBlock(1, 1, 0, true);
    EXPECT_TRUE(run.HasDiamondOnBoard());
    EXPECT_EQ(run.LandingRow(1), 1);
    run.SetCurrent(4);
    run.Launch(1, 1);
    EXPECT_TRUE(run.Land().diamondBlock);
    EXPECT_FALSE(run.HasDiamondOnBoard());
    EXPECT_EQ(Column(run, 1), (std::vector<int>{2, 4}));
}

TEST(BoardRunTest, DiamondsGoToARandomBlockButNeverTheLastCellTwice) {
    engine::Random random(5);
    BoardRun run;
    run.PlaceSettled(0, 0, 3);
    Coord first;
    while (!first.Valid())
        first = run.PlaceDiamond(random, false);
    EXPECT_EQ(first, (Coord{0, 0})) << "the only block";
    EXPECT_TRUE(run.GetBoard().At(0, 0).diamond);
    EXPECT_FALSE(run.PlaceDiamond(random, false).Valid()) << "one diamond at a time";
    EXPECT_TRUE(run.CollectDiamond({0, 0}));
    EXPECT_FALSE(run.CollectDiamond({0, 0})) << "paid once";
    // One call may place nothing by chance, so the refusal is repeated 200 times.
    for (int i = 0; i < 200; ++i)
        ASSERT_FALSE(run.PlaceDiamond(random, false).Valid()) << "only the last cell is left";
    run.PlaceSettled(1, 0, 4);
    EXPECT_FALSE(run.PlaceDiamond(random, true).Valid()) << "never while an animation runs";
    Coord next;
    while (!next.Valid())
        next = run.PlaceDiamond(random, false);
    EXPECT_EQ(next, (Coord{1, 0}));
    run.RemoveDiamonds();
    EXPECT_FALSE(run.HasDiamondOnBoard());
    EXPECT_FALSE(run.GetBoard().At(1, 0).diamond);
}

TEST(BoardRunTest, ChargesFillToAFreeUseAndOutliveTheRun) {
    engine::Random random(1);
    BoardRun run;
    for (int i = 0; i < 19; ++i)
        EXPECT_FALSE(run.Charge(BoosterKind::Hammer).freeUse);
    EXPECT_TRUE(run.Charge(BoosterKind::Hammer).freeUse) << "the 20th";
    EXPECT_EQ(run.MatchCount(BoosterKind::Hammer), 0);
    // 25 is past the full 20: it gives one free use and the ring restarts at 0, dropping the spare
    // 5. That is why the single charge that follows reads as 1 after the reset.
    EXPECT_TRUE(run.RestoreCharge(BoosterKind::Spanner, 25).freeUse);
    run.Charge(BoosterKind::Spanner);
    run.CountPaidUse(BoosterKind::Spanner);
    run.Reset(random);
    EXPECT_EQ(run.MatchCount(BoosterKind::Spanner), 1) << "the ring carries over";
    EXPECT_EQ(run.PaidUses(BoosterKind::Spanner), 0) << "the price starts again";
}

TEST(ShootManagerTest, FirstTwoValuesOneToFourThenOneToFive) {
    engine::Random random(99);
    ShootManager q;
    for (int i = 0; i < 500; ++i) {
        q.OnReset(random);
        EXPECT_GE(q.CurrentNum(), 1);
        EXPECT_LE(q.CurrentNum(), 4);
        EXPECT_GE(q.NextNum(), 1);
        EXPECT_LE(q.NextNum(), 4);
    }
    std::map<int, int> seen;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        q.UpdateNum(random);
        ++seen[q.NextNum()];
    }
    // The shares fall by 0.01 per value and add up to 1. With 20000 draws the standard error is
    // about 0.003, so the 0.015 tolerance leaves room for about five of them.
    const std::map<int, double> expected = {{1, 0.22}, {2, 0.21}, {3, 0.20}, {4, 0.19}, {5, 0.18}};
    ASSERT_EQ(seen.size(), 5u);
    for (auto [value, share] : expected)
        EXPECT_NEAR(seen[value] / double(draws), share, 0.015) << value;
}

}  // namespace
