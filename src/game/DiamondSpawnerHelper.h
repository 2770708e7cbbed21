#pragma once

#include "board/Board.h"

namespace blendrix {

// Picks the block that gets the next diamond.
class DiamondSpawnerHelper {
public:
    // A random occupied cell of a random column; (-1, -1) for an empty column or
    // the cell of the last diamond (the diamond then waits for a later frame).
    static Coord PosForDiamond(const Board& board);
    static void SetCache(Coord pos);
    static Coord Cache();
};

}  // namespace blendrix
