/*
 * Plays the current value into each column on a copy, then the next value into each column on
 * copies of that, and returns the first column with the best total. A total is the points of both
 * shots plus the shape of the board they leave.
 */
#include "sim/LookaheadBot.h"

#include <limits>

#include "sim/Foresight.h"

namespace blendrix {

namespace {
// Weights of the board's shape against the shots' points.
constexpr double PER_BLOCK = 2;
// Squaring makes uneven columns dearer: heights 4 and 4 cost 32, while 6 and 2 cost 40.
constexpr double PER_HEIGHT_SQUARED = 1;
constexpr double PER_STEP_DOWN = 3;
// A first shot after which the next value fits nowhere.
constexpr double DEAD_END = -1e6;
}  // namespace

// From row 0, a column of 2 then 4 scores -4 - 4 - 3 = -11; 4 then 2 avoids the step and scores
// -8.
double LookaheadBot::Shape(const Board& board) {
    double score = 0;
    for (int col = 0; col < Board::COLUMNS; ++col) {
        const int n = board.BlocksInColumn(col);
        score -= PER_BLOCK * n + PER_HEIGHT_SQUARED * n * n;
        for (int row = 0; row + 1 < n; ++row) {
            if (board.At(col, row).num < board.At(col, row + 1).num)
                score -= PER_STEP_DOWN;
        }
    }
    return score;
}

int LookaheadBot::ChooseColumn(const BoardRun& run) {
    int best = -1;
    double bestValue = -std::numeric_limits<double>::infinity();
    for (int col = 0; col < Board::COLUMNS; ++col) {
        BoardRun first = run;
        const Foresight::Outcome a = Foresight::Shoot(first, col, run.Current());
        if (!a.taken)
            continue;
        // The penalty stands only if no second shot is taken. Shape is still added, so that dead
        // ends can be ranked among themselves when there is nothing better.
        double follow = DEAD_END + Shape(first.GetBoard());
        for (int next = 0; next < Board::COLUMNS; ++next) {
            BoardRun second = first;
            const Foresight::Outcome b = Foresight::Shoot(second, next, run.Next());
            if (b.taken)
                follow = std::max(follow, b.points + Shape(second.GetBoard()));
        }
        const double value = a.points + follow;
        if (value > bestValue) {
            bestValue = value;
            best = col;
        }
    }
    return best;
}

}  // namespace blendrix
