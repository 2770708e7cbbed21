#include "sim/RandomBot.h"

#include "board/BoardRun.h"

namespace blendrix {

namespace {
// Its dice are not the game's: they must not shift the game's draws.
constexpr uint64_t DICE = 0x5EED0B07ull;
}  // namespace

RandomBot::RandomBot(uint64_t seed, bool boosters) : Bot(boosters), dice(seed ^ DICE) {}

int RandomBot::ChooseColumn(const BoardRun& run) {
    int open[Board::COLUMNS];
    int n = 0;
    for (int col = 0; col < Board::COLUMNS; ++col) {
        const int row = run.LandingRow(col);
        if (row >= 0 && run.AcceptsShot(col, row))
            open[n++] = col;
    }
    return n == 0 ? -1 : open[dice.Range(0, n)];
}

}  // namespace blendrix
