#pragma once

#include "sim/Bot.h"

namespace blendrix {

// A small search over the two values it can see, the block to shoot and the next one:
// every pair of columns for them, scored by the points both shots make and by how well
// the board is left (Shape).
class LookaheadBot : public Bot {
public:
    explicit LookaheadBot(bool boosters) : Bot(boosters) {}

    // Higher is better: few blocks, short columns, and each column's values growing
    // towards its top, so that a merge at the bottom can climb it.
    static double Shape(const Board& board);

protected:
    int ChooseColumn(const BoardRun& run) override;
};

}  // namespace blendrix
