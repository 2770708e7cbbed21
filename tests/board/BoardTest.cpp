#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Board.h"
#include "board/TimeSinking.h"

using namespace blendrix;

namespace {

constexpr int RB = BoardConstant::RAINBOW_BLOCK;
constexpr int COIN = -1;  // a diamond-only block in the column lists below

// Columns listed from row 0 (next to the holder) outwards.
Board Make(const std::vector<std::vector<int>>& columns) {
    Board b;
    for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
        for (int row = 0; row < static_cast<int>(columns[col].size()); ++row) {
            if (columns[col][row] == COIN)
                b.PutCoin(col, row);
            else if (columns[col][row] > 0)
                b.PutNumber(col, row, columns[col][row]);
        }
    }
    return b;
}

// Appends to its own copy of base, so calls can nest: Column(Column({}, 9, 4), 1, COIN) gives nine
// 4s in rows 0 to 8 and a diamond-only block in row 9.
std::vector<int> Column(std::vector<int> base, int extra, int value) {
    base.insert(base.end(), extra, value);
    return base;
}

TEST(BoardTest, MatchesAndTheNeighbourThatMerges) {
    const struct {
        std::vector<int> column;
        int row;
        Coord match;
    } cases[] = {
        {{3, 3}, 1, {0, 0}},     // equal numbers
        {{3, 3, 3}, 1, {0, 0}},  // the block above comes first
        {{4, 3, 3}, 1, {0, 2}},  // else the one below
        {{4, 3, 5}, 1, {}},      // none
        {{RB, 6}, 1, {0, 0}},    // the rainbow merges with anything
        {{6, RB}, 0, {0, 1}},
        {{5, COIN}, 0, {}},       // a diamond-only block never matches
        {{COIN, RB}, 1, {0, 0}},  // ... unless the rainbow takes it
        {{3}, 0, {}},             // nothing beside it
        {{3, 3}, 5, {}},          // an empty cell matches nothing
        {{3, 3}, -1, {}},         // off the board
    };
    for (const auto& c : cases) {
        const Board b = Make({c.column});
        EXPECT_EQ(b.MatchOf({0, c.row}), c.match) << "row " << c.row;
    }
}

TEST(BoardTest, LandingRowAndTheRowTenRule) {
    const struct {
        std::vector<int> column;
        int current;
        int landing;
        bool accepted;
    } cases[] = {
        {{}, 3, 0, true},
        {{2, 4}, 3, 2, true},
        {{2, COIN}, 3, 1, true},  // the shot collects the diamond-only block
        {Column({}, 9, 2), 5, 9, true},
        {Column({}, 10, 2), 2, 10, true},   // row 10 takes a shot that merges at once
        {Column({}, 10, 2), 3, 10, false},  // ... and nothing else
        {Column({}, 10, 2), -1, 10, false},
        {Column({}, 20, 2), 2, -1, false},  // full column
    };
    // AcceptsShot is asked about the very row LandingRow returned, so the full column also checks
    // that a landing row of -1 is refused. Ten 2s fill rows 0 to 9 and the shot lands in row 10: a
    // 2 merges there and is taken, a 3 is not.
    for (const auto& c : cases) {
        const Board b = Make({c.column});
        const int row = b.LandingRow(0);
        EXPECT_EQ(row, c.landing) << c.column.size();
        EXPECT_EQ(b.AcceptsShot(0, row, c.current), c.accepted) << c.column.size();
    }
    // The board is empty here, so this -1 comes from the column index being out of range and not
    // from a full column.
    EXPECT_EQ(Make({}).LandingRow(4), -1);
    EXPECT_FALSE(Make({}).AcceptsShot(-1, 0, 1));
}

TEST(BoardTest, ClassicEndsWhenNoColumnTakesTheShot) {
    const std::vector<int> full = Column({}, 10, 4);
    const std::vector<int> short9 = Column({}, 9, 4);
    // Ten blocks tall like the full column, but its top is a diamond-only block. The shot lands on
    // that block in row 9 instead of row 10, so the run goes on even with a 3 that merges with
    // nothing.
    const std::vector<int> coinTop = Column(Column({}, 9, 4), 1, COIN);
    const struct {
        std::vector<std::vector<int>> columns;
        int current;
        bool over;
    } cases[] = {
        {{full, full, full, full}, 3, true},
        {{full, full, full, full}, 4, false},  // merges on top of any column
        {{full, full, full, short9}, 3, false},
        {{full, full, coinTop, full}, 3, false},
        {{full, full, full, full}, -1, true},
        {{}, 3, false},
    };
    // One column that takes the shot is enough to keep the run alive, which is why three full
    // columns and one of nine blocks are not over.
    for (const auto& c : cases)
        EXPECT_EQ(Make(c.columns).ClassicRunOver(c.current), c.over) << c.current;
}

TEST(BoardTest, TimeEndsWhenANumberSinksBelowTheLine) {
    const struct {
        float y;
        bool alert, over;
    } cases[] = {
        {0.0f, false, false},
        {BoardConstant::ALERT_LINE_Y - 0.01f, true, false},
        {BoardConstant::END_LINE_Y - 0.01f, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSinking::Alert(c.y), c.alert) << c.y;
        EXPECT_EQ(TimeSinking::RunOver(c.y), c.over) << c.y;
    }
    // The lowest number block of a board at rest: a diamond-only block never counts.
    const Board b = Make({{3, 4}, {2, 2, COIN}});
    EXPECT_FLOAT_EQ(b.LowestNumberY(1), 1 - BoardConstant::ROW_HEIGHT);
    EXPECT_FALSE(TimeSinking::RunOver(Make({{COIN}}).LowestNumberY(-10))) << "no number block";
    // Sinking halves under the alert, and a lift never passes the start.
    EXPECT_FLOAT_EQ(TimeSinking::Step(0.02f, false), 0.0014f);
    EXPECT_FLOAT_EQ(TimeSinking::Step(0.02f, true), 0.0007f);
    EXPECT_FLOAT_EQ(TimeSinking::Lifted(BoardConstant::HOLDER_START_Y - 0.1f, 0.2f),
                    BoardConstant::HOLDER_START_Y);
}

TEST(BoardTest, MergedValueAndScore) {
    const struct {
        int survivor, absorbed, merged;
    } values[] = {{3, 3, 4}, {10, 10, RB}, {RB, 6, 7}, {RB, RB, RB}, {6, RB, 7}};
    for (const auto& v : values)
        EXPECT_EQ(Board::MergedValue(v.survivor, v.absorbed), v.merged) << v.survivor;
    EXPECT_TRUE(Board::MakesRainbow(10, 10));
    EXPECT_FALSE(Board::MakesRainbow(9, 9));

    const struct {
        int value, rainbows, chain, score;
    } scores[] = {{2, 0, 0, 2}, {4, 0, 0, 6}, {4, 0, 2, 18}, {RB, 0, 0, 20}, {5, 2, 1, 24}};
    for (const auto& s : scores)
        EXPECT_EQ(Board::MergeScore(s.value, s.rainbows, s.chain), s.score) << s.value;
}

TEST(BoardTest, CountsShiftsAndWhatAContinueClears) {
    Board b = Make({{3, 4}, {}, {0, 5}, {COIN}});
    // The diamond-only block is counted along with the 3, 4 and 5.
    EXPECT_EQ(b.BlocksOnBoard(), 4);
    EXPECT_TRUE(b.NeedsShift()) << "the 5 in column 2 has a gap under it";
    b = Make({{3, 4}, {}, {5}, {COIN}});
    EXPECT_FALSE(b.NeedsShift());
    EXPECT_EQ(b.ContinueRemovalCount(), 1);
    // Twenty blocks lose 6 while the four above lose 1, so the number removed follows how full the
    // board is.
    EXPECT_EQ(Make({Column({}, 10, 2), Column({}, 10, 3)}).ContinueRemovalCount(), 6);
    EXPECT_EQ(Make({}).ContinueRemovalCount(), 0);
}

}  // namespace
