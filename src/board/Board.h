#pragma once

#include <cstddef>
#include <cstdint>

#include "board/BoardConstant.h"

namespace blendrix {

struct Coord {
    int col = -1;
    int row = -1;
    bool operator==(const Coord&) const = default;
};

// One cell of the board: empty, a number block, or a diamond-only block.
struct Cell {
    bool filled = false;
    bool coin = false;
    int num = 0;
    // Where the block's picture stands (world units); only the Time end tests read it.
    float y = 0;
};

// The rules of the board, on plain values: no time, no pools, no drawing. The game
// controller fills one from its blocks and asks it every rule question; a bot or a
// balance simulator can drive it on its own.
class Board {
public:
    static constexpr int COLUMNS = BoardConstant::COLUMNS;
    static constexpr int ROWS = BoardConstant::ROWS;

    static bool InBounds(int col, int row) {
        return col >= 0 && col < COLUMNS && row >= 0 && row < ROWS;
    }
    // An empty cell for a place off the board.
    const Cell& At(int col, int row) const;
    void Set(int col, int row, const Cell& cell);
    void SetNumber(int col, int row, int num) { Set(col, row, {true, false, num, 0}); }
    void SetCoin(int col, int row) { Set(col, row, {true, true, 0, 0}); }

    // Whether `b` merges with its neighbour `n`: equal numbers, or either is the rainbow.
    static bool IsMatch(const Cell& b, const Cell& n);
    // The neighbour the block at `c` merges with, the one above first; {-1, -1} for none.
    Coord MatchOf(Coord c) const;
    // The row a shot into `col` comes to rest on (a diamond-only block is collected); -1 when full.
    int LandingRow(int col) const;
    // Whether a shot of `current` (-1: none shown) into `col` may land on `row`.
    bool AcceptsShot(int col, int row, int current) const;
    // Classic ends when every column reaches the limit row and none takes `current`.
    bool ClassicRunOver(int current) const;
    // Time ends when a number block sinks below the line; the alert comes a little before.
    bool TimeRunOver() const { return AnyNumberBelow(BoardConstant::END_LINE_Y); }
    bool TimeAlert() const { return AnyNumberBelow(BoardConstant::ALERT_LINE_Y); }
    // A block with a gap under it (towards row 0) has to shift.
    bool NeedsShift() const;
    int BlocksOnBoard() const;
    int BlocksInColumn(int col) const;

    // The value a merge leaves on the surviving block.
    static int MergedValue(int survivor, int absorbed);
    // Whether merging these two values makes the rainbow block.
    static bool MakesRainbow(int a, int b) {
        return a == BoardConstant::RAINBOW_SOURCE || b == BoardConstant::RAINBOW_SOURCE;
    }
    // Points for a merge making `value`, with `rainbows` made so far in the run, as the
    // `chain`-th merge (0 for the first) of one shot.
    // In 64 bits: a restored run's counters may sit near the top of int.
    static int64_t MergeScore(int value, int rainbows, int chain) {
        return 2 * (int64_t{value} + rainbows - 1) * (int64_t{chain} + 1);
    }
    // How many blocks a continue clears: three in ten, rounded down.
    int ContinueRemovalCount() const { return (3 * BlocksOnBoard()) / 10; }

private:
    bool AnyNumberBelow(float y) const;

    Cell cells[COLUMNS][ROWS] = {};
};

}  // namespace blendrix
