/*
 * Tries the current value in each column on a copy of the run and returns the best column, or -1
 * when none takes it.
 */
#include "sim/GreedyBot.h"

#include <tuple>

#include "sim/Foresight.h"

namespace blendrix {

int GreedyBot::ChooseColumn(const BoardRun& run) {
    int best = -1;
    std::tuple<int, int, int> bestKey{};
    for (int col = 0; col < Board::COLUMNS; ++col) {
        BoardRun copy = run;
        const int row = run.LandingRow(col);
        const Foresight::Outcome o = Foresight::Shoot(copy, col, run.Current());
        if (!o.taken)
            continue;
        // Compared left to right, with the row negated so that a lower one wins: at equal merges
        // and points, row 2 beats row 5.
        const std::tuple<int, int, int> key{o.merges, o.points, -row};
        if (best < 0 || key > bestKey) {
            best = col;
            bestKey = key;
        }
    }
    return best;
}

}  // namespace blendrix
