/*
 * Plays a shot, a swap or a smash on the run it is handed and lets the merges run out at once.
 * Each action checks its target, marks the outcome as taken, changes the board and leaves the
 * counting to Settle. The run itself is changed, so a caller that needs it afterwards passes a
 * copy.
 */
#include "sim/Foresight.h"

namespace blendrix {

void Foresight::Settle(BoardRun& run, Outcome& outcome) {
    const int before = run.Score();
    while (run.BeginPass()) {
        ++outcome.passes;
        while (run.MergeNext())
            ++outcome.merges;
        run.EndPass();
        // The blocks move up before the next BeginPass, which therefore judges the board as this
        // pass left it.
        run.Shift();
    }
    run.EndChain();
    outcome.points = run.Score() - before;
}

Foresight::Outcome Foresight::Shoot(BoardRun& run, int col, int value) {
    Outcome outcome;
    // AcceptsShot is given no value, so the value must be made current before asking; it stays
    // current even if the shot is refused.
    run.SetCurrent(value);
    const int row = run.LandingRow(col);
    if (row < 0 || !run.AcceptsShot(col, row))
        return outcome;
    outcome.taken = true;
    run.Launch(col, row);
    run.Land();
    Settle(run, outcome);
    return outcome;
}

Foresight::Outcome Foresight::Swap(BoardRun& run, Coord a, Coord b) {
    Outcome outcome;
    const Board& board = run.GetBoard();
    if (a == b || !board.At(a).filled || !board.At(b).filled)
        return outcome;
    outcome.taken = true;
    run.Enqueue(a);
    run.Enqueue(b);
    run.FinishSwap(run.BeginSwap(a, b));
    run.Shift();
    Settle(run, outcome);
    return outcome;
}

Foresight::Outcome Foresight::Smash(BoardRun& run, Coord c) {
    Outcome outcome;
    if (!run.GetBoard().At(c).filled)
        return outcome;
    outcome.taken = true;
    run.Remove(c);
    run.Shift();
    Settle(run, outcome);
    return outcome;
}

bool Foresight::MergesAt(const BoardRun& run, int col, int value) {
    const int row = run.LandingRow(col);
    // The shot is compared with the block at row - 1 of its own column, and row 0 has none.
    if (row <= 0 || row >= Board::ROWS || !run.GetBoard().AcceptsShot(col, row, value))
        return false;
    Cell shot;
    shot.filled = true;
    shot.num = value;
    return Board::IsMatch(shot, run.GetBoard().At(col, row - 1));
}

}  // namespace blendrix
