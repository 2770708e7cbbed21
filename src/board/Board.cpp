/*
 * Keeps the grid of cells, with row 0 as the end that blocks pack towards, and answers questions
 * about it: where a shot rests, which neighbour merges, whether a gap is left. Edits check their
 * place first, so one off the board changes nothing. Queries never alter the grid; the caller
 * decides when to merge, clear or shift. A block is found again by the id that travels inside its
 * cell.
 */
#include "board/Board.h"

#include <algorithm>
#include <limits>

namespace blendrix {

Coord Board::Find(int id) const {
    // Empty cells hold id 0, so searching for 0 would report the first empty cell as a block.
    if (id <= 0)
        return {};
    for (int col = 0; col < COLUMNS; ++col) {
        for (int row = 0; row < ROWS; ++row) {
            if (cells[col][row].id == id)
                return {col, row};
        }
    }
    return {};
}

int Board::Put(int col, int row, Cell cell) {
    if (!InBounds(col, row))
        return 0;
    cell.filled = true;
    // The counter is raised first, so ids start at 1 and 0 stays free to mean no block.
    cell.id = ++lastId;
    cells[col][row] = cell;
    return cell.id;
}

int Board::PutNumber(int col, int row, int num) {
    return Put(col, row, {true, false, num, false, 0});
}

int Board::PutCoin(int col, int row) {
    return Put(col, row, {true, true, 0, false, 0});
}

void Board::Clear(Coord c) {
    if (InBounds(c.col, c.row))
        cells[c.col][c.row] = {};
}

void Board::SetNumber(Coord c, int num) {
    if (InBounds(c.col, c.row) && cells[c.col][c.row].filled)
        cells[c.col][c.row].num = num;
}

void Board::SetDiamond(Coord c, bool diamond) {
    if (InBounds(c.col, c.row) && cells[c.col][c.row].filled)
        cells[c.col][c.row].diamond = diamond;
}

void Board::Move(Coord from, Coord to) {
    if (!InBounds(from.col, from.row) || !InBounds(to.col, to.row))
        return;
    // The id travels with the copied cell. `from` and `to` must differ, or the next line empties
    // the block just copied.
    cells[to.col][to.row] = cells[from.col][from.row];
    cells[from.col][from.row] = {};
}

bool Board::IsMatch(const Cell& b, const Cell& n) {
    if (!b.filled || !n.filled)
        return false;
    return (!n.coin && n.num == b.num) || n.num == BoardConstant::RAINBOW_BLOCK ||
           b.num == BoardConstant::RAINBOW_BLOCK;
}

Coord Board::MatchOf(Coord c) const {
    if (!InBounds(c.col, c.row))
        return {};
    const Cell& b = At(c.col, c.row);
    if (c.row > 0 && IsMatch(b, At(c.col, c.row - 1)))
        return {c.col, c.row - 1};
    if (c.row < ROWS - 1 && IsMatch(b, At(c.col, c.row + 1)))
        return {c.col, c.row + 1};
    return {};
}

int Board::LandingRow(int col) const {
    if (col < 0 || col >= COLUMNS)
        return -1;
    // A diamond-only block nearer row 0 than the first gap wins: numbers in rows 0 to 2 and a
    // diamond-only block in row 3 give 3.
    for (int row = 0; row < ROWS; ++row) {
        const Cell& c = cells[col][row];
        if (!c.filled || c.coin)
            return row;
    }
    return -1;
}

bool Board::AcceptsShot(int col, int row, int current) const {
    if (col < 0 || col >= COLUMNS || row < 0)
        return false;
    if (row < BoardConstant::SHOT_LIMIT_ROW)
        return true;
    // Rows 0 to 9 are open to any value. From row 10 on, the block in row 9 decides.
    const Cell& below = At(col, BoardConstant::SHOT_LIMIT_ROW - 1);
    return below.filled && current >= 0 && below.num == current;
}

bool Board::ClassicRunOver(int current) const {
    for (int col = 0; col < COLUMNS; ++col) {
        const Cell& c = cells[col][BoardConstant::SHOT_LIMIT_ROW - 1];
        if (!c.filled || c.coin || c.num == current)
            return false;
    }
    return true;
}

bool Board::NeedsShift() const {
    for (int col = 0; col < COLUMNS; ++col) {
        for (int row = 1; row < ROWS; ++row) {
            // Comparing direct neighbours is enough: above any gap, the nearest filled cell has an
            // empty one before it.
            if (cells[col][row].filled && !cells[col][row - 1].filled)
                return true;
        }
    }
    return false;
}

int Board::BlocksOnBoard() const {
    int n = 0;
    for (const auto& column : cells) {
        for (const Cell& c : column)
            n += c.filled ? 1 : 0;
    }
    return n;
}

float Board::LowestNumberY(float holderY) const {
    // With the holder at 3.422, a block in row 9 lies at 3.422 - 9 * 0.61875 = -2.14675.
    float lowest = std::numeric_limits<float>::infinity();
    for (const auto& column : cells) {
        for (int row = 0; row < ROWS; ++row) {
            if (column[row].filled && !column[row].coin)
                lowest = std::min(lowest, holderY - row * BoardConstant::ROW_HEIGHT);
        }
    }
    return lowest;
}

int Board::MergedValue(int survivor, int absorbed) {
    // A rainbow takes the other block's value plus one: 11 absorbing 5 leaves 6, while 11 with 11
    // stays 11.
    if (survivor == BoardConstant::RAINBOW_BLOCK)
        return absorbed == BoardConstant::RAINBOW_BLOCK ? BoardConstant::RAINBOW_BLOCK
                                                        : absorbed + 1;
    return survivor + 1;
}

}  // namespace blendrix
