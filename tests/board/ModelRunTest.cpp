/*
 * Plays whole runs on ModelRun without a scene. A seeded random source and a simple
 * column-choosing function drive shot after shot, and the move reports are compared with the run's
 * own score and board. Other tests repeat a seed, let a Time run sink by advancing its clock, and
 * buy boosters. In each of them Start and one Tap come before the first shot.
 */
#include "board/ModelRun.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Random.h"

using namespace blendrix;

namespace {

// A plain bot: the column where the current block merges at once, else the shortest.
int Choose(const ModelRun& game) {
    const BoardRun& run = game.Run();
    int best = -1;
    for (int col = 0; col < Board::COLUMNS; ++col) {
        const int row = run.LandingRow(col);
        if (row < 0 || !run.AcceptsShot(col, row))
            continue;
        // The cell at row - 1 is the one the shot comes to rest against, so an equal number there
        // merges at once. The leftmost such column wins.
        if (row > 0 && run.GetBoard().At(col, row - 1).num == run.Current())
            return col;
        // The strict comparison keeps the leftmost column when several are equally short.
        if (best < 0 || row < run.LandingRow(best))
            best = col;
    }
    // With no column open the answer is still a valid index, and the caller learns from the
    // report's taken flag that the shot was refused.
    return best < 0 ? 0 : best;
}

struct Played {
    std::vector<MoveReport> moves;
    int score = 0;
    std::vector<int> cells;  // the final board, column by column
};

Played PlayClassic(uint64_t seed) {
    engine::Random random(seed);
    ModelRun game(Gamemode::Classic, random);
    game.Start();
    game.Tap(0);  // the tap that starts the run
    Played p;
    // The cap of 5000 shots ends the loop even if the run never does.
    for (int i = 0; i < 5000 && !game.Over(); ++i)
        p.moves.push_back(game.Shoot(Choose(game)));
    p.score = game.Run().Score();
    // Empty cells are stored too, so equal vectors mean equal boards cell by cell, not just the
    // same blocks in some order.
    for (int col = 0; col < Board::COLUMNS; ++col) {
        for (int row = 0; row < Board::ROWS; ++row)
            p.cells.push_back(game.Run().GetBoard().At(col, row).num);
    }
    return p;
}

TEST(ModelRunTest, AClassicRunPlaysToItsEndOnTheModelAlone) {
    engine::Random random(2024);
    ModelRun game(Gamemode::Classic, random);
    game.Start();
    game.Tap(0);
    int shots = 0, merges = 0, chains = 0, points = 0;
    while (!game.Over() && shots < 5000) {
        const MoveReport m = game.Shoot(Choose(game));
        ASSERT_TRUE(m.taken) << "the bot only picks columns that take the shot";
        ++shots;
        merges += m.merges;
        chains += m.passes >= 2 ? 1 : 0;
        EXPECT_GE(m.points, 0);
        points += m.points;
    }
    ASSERT_TRUE(game.Over()) << "the run ends within " << shots << " shots";
    EXPECT_GT(merges, 0);
    EXPECT_GT(chains, 0) << "some merges set off a chain";
    EXPECT_EQ(points, game.Run().Score());
    EXPECT_TRUE(game.Run().GetBoard().ClassicRunOver(game.Run().Current()))
        << "every column full to row 9 and none takes the next block";
    EXPECT_FALSE(game.Shoot(0).taken) << "a lost run takes no shot";

    EXPECT_TRUE(game.Continue()) << "one second chance";
    // The continue needs time to play out, so the clock moves on two seconds before the board is
    // read. A lost board holds 4 columns of 10 blocks, hence fewer than 40 afterwards.
    game.Advance(2);
    EXPECT_FALSE(game.Over());
    EXPECT_LT(game.Run().GetBoard().BlocksOnBoard(), 40);
    EXPECT_FALSE(game.Continue()) << "and only one";
}

TEST(ModelRunTest, TheSameSeedPlaysTheSameRun) {
    const Played a = PlayClassic(7);
    const Played b = PlayClassic(7);
    ASSERT_EQ(a.moves.size(), b.moves.size());
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.cells, b.cells);
    const Played c = PlayClassic(8);
    EXPECT_TRUE(c.score != a.score || c.cells != a.cells) << "another seed, another run";
}

TEST(ModelRunTest, ATimeRunSinksToTheLine) {
    engine::Random random(3);
    ModelRun game(Gamemode::Time, random);
    game.Start();
    game.Tap(0);
    // Nothing sinks while the board is empty; the shot that follows puts down the block that
    // starts the sinking.
    game.Advance(5);
    EXPECT_FLOAT_EQ(game.HolderY(), BoardConstant::HOLDER_START_Y) << "an empty board stays";
    ASSERT_TRUE(game.Shoot(0).taken);
    const float start = game.HolderY();
    game.Advance(10);
    EXPECT_NEAR(start - game.HolderY(), 0.7f, 0.01f) << "0.07 a second";
    float seconds = 0;
    while (!game.Over() && seconds < 600) {
        game.Advance(1);
        seconds += 1;
    }
    EXPECT_TRUE(game.Over());
    EXPECT_LT(game.Run().GetBoard().LowestNumberY(game.HolderY()), BoardConstant::END_LINE_Y);
}

TEST(ModelRunTest, BoostersArePaidAtTheGamesPrices) {
    engine::Random random(11);
    ModelRun game(Gamemode::Classic, random);
    game.Start();
    game.Tap(0);
    // One shot into each column puts a block in row 0 everywhere, giving the boosters their
    // targets.
    for (int col = 0; col < Board::COLUMNS; ++col)
        ASSERT_TRUE(game.Shoot(col).taken);
    // 110 pays for exactly two hammers, 50 and then 60, so the third, at 70, meets an empty
    // balance.
    game.diamonds = 110;
    ASSERT_TRUE(game.UseHammer({0, 0}).taken);
    EXPECT_EQ(game.diamonds, 60);
    ASSERT_TRUE(game.UseHammer({1, 0}).taken);
    EXPECT_EQ(game.diamonds, 0) << "the second costs 60";
    EXPECT_FALSE(game.UseHammer({2, 0}).taken) << "70 is more than the balance";
    game.freeSpanners = 1;
    EXPECT_TRUE(game.UseSpanner({2, 0}, {3, 0}).taken) << "a free use first";
    EXPECT_EQ(game.freeSpanners, 0);
    // A free use is not counted as a paid one, so it does not raise the next price.
    EXPECT_EQ(game.Run().PaidUses(BoosterKind::Spanner), 0);
}

}  // namespace
