#pragma once

#include "board/BoardRun.h"

namespace blendrix {

// A bot's look ahead: what a shot or a swap would leave, on a copy of the run, with the
// board's own steps (BoardRun) run to the end of the chain at once. No time passes here:
// no diamond comes or goes, and the queue is not drawn from.
class Foresight {
public:
    struct Outcome {
        bool taken = false;
        int points = 0;
        int merges = 0;
        int passes = 0;
    };
    // `value` shot into `col` of `run`, which is left as the chain leaves it.
    static Outcome Shoot(BoardRun& run, int col, int value);
    // The two blocks change values, as the spanner does, and the chain runs.
    static Outcome Swap(BoardRun& run, Coord a, Coord b);
    // The block goes, as the hammer does, and the gap closes.
    static Outcome Smash(BoardRun& run, Coord c);

    // Whether `value` merges at once when shot into `col`.
    static bool MergesAt(const BoardRun& run, int col, int value);

private:
    static void Settle(BoardRun& run, Outcome& outcome);
};

}  // namespace blendrix
