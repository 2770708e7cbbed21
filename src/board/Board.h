#pragma once

#include <cstddef>
#include <cstdint>

#include "board/BoardConstant.h"

namespace blendrix {

struct Coord {
    int col = -1;
    int row = -1;
    bool operator==(const Coord&) const = default;
    bool Valid() const { return col >= 0 && row >= 0; }
};

// One cell of the board: empty, a number block, or a diamond-only block.
struct Cell {
    bool filled = false;
    bool coin = false;     // a diamond-only block: no value, collected by a shot into its cell
    int num = 0;           // the value index (11: the rainbow block); 0 on a diamond-only block
    bool diamond = false;  // a number block carrying a diamond, paid out when it merges
    int id = 0;            // the block's identity while it is on the board; 0 for an empty cell
};

// The board on plain values: the grid of blocks and the rules that read it. No time,
// no pools, no drawing. A block keeps its identity (`id`) while it moves, so the merge
// queues can follow it; the game's pictures of the blocks sit in a grid of their own,
// moved in step with this one.
class Board {
public:
    static constexpr int COLUMNS = BoardConstant::COLUMNS;
    static constexpr int ROWS = BoardConstant::ROWS;

    static bool InBounds(int col, int row) {
        return col >= 0 && col < COLUMNS && row >= 0 && row < ROWS;
    }
    // An empty cell for a place off the board. Inline: the bots' searches read it most.
    const Cell& At(int col, int row) const { return InBounds(col, row) ? cells[col][row] : EMPTY; }
    const Cell& At(Coord c) const { return At(c.col, c.row); }
    // Where the block `id` is; {-1, -1} when it is not on the board.
    Coord Find(int id) const;

    // A new block in the cell (whatever was there goes); its identity, 0 off the board.
    int PutNumber(int col, int row, int num);
    int PutCoin(int col, int row);
    void Clear(Coord c);
    void SetNumber(Coord c, int num);
    void SetDiamond(Coord c, bool diamond);
    // Moves the block of `from` into the empty cell `to`.
    void Move(Coord from, Coord to);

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
    // A block with a gap under it (towards row 0) has to shift.
    bool NeedsShift() const;
    int BlocksOnBoard() const;
    int BlocksInColumn(int col) const {
        if (col < 0 || col >= COLUMNS)
            return 0;
        int n = 0;
        for (const Cell& c : cells[col])
            n += c.filled ? 1 : 0;
        return n;
    }
    // The lowest number block's height with the holder at `holderY` and every block at
    // rest in its cell; above everything when there is none.
    float LowestNumberY(float holderY) const;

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
    static constexpr Cell EMPTY{};
    int Put(int col, int row, Cell cell);

    Cell cells[COLUMNS][ROWS] = {};
    int lastId = 0;
};

}  // namespace blendrix
