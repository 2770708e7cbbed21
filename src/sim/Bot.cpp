/*
 * Makes bots by kind and turns the column a bot picks into a whole move. Choose asks the derived
 * class for a column, lets BoosterMove replace the shot, and otherwise shoots, or waits when the
 * column is -1. Swaps are tried on copies, so the game being played stays as it is.
 */
#include "sim/Bot.h"

#include "board/ModelRun.h"
#include "board/TimeSinking.h"
#include "sim/Foresight.h"
#include "sim/GreedyBot.h"
#include "sim/LookaheadBot.h"
#include "sim/RandomBot.h"

namespace blendrix {

std::unique_ptr<Bot> Bot::Make(BotKind kind, uint64_t seed, bool boosters) {
    switch (kind) {
        case BotKind::Random:
            return std::make_unique<RandomBot>(seed, boosters);
        case BotKind::Greedy:
            return std::make_unique<GreedyBot>(boosters);
        case BotKind::Lookahead:
            return std::make_unique<LookaheadBot>(boosters);
    }
    return nullptr;
}

const char* Bot::Name(BotKind kind) {
    switch (kind) {
        case BotKind::Random:
            return "random";
        case BotKind::Greedy:
            return "greedy";
        case BotKind::Lookahead:
            return "lookahead";
    }
    return "?";
}

// The match is exact, including case, and `kind` keeps its value when nothing matches.
bool Bot::Parse(const std::string& name, BotKind& kind) {
    for (BotKind k : ALL) {
        if (name == Name(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

bool Bot::Crowded(const ModelRun& game) {
    const Board& board = game.Run().GetBoard();
    if (game.Mode() == Gamemode::Time) {
        const float line = BoardConstant::END_LINE_Y + CROWDED_ROWS * BoardConstant::ROW_HEIGHT;
        return board.LowestNumberY(game.HolderY()) < line;
    }
    for (int col = 0; col < Board::COLUMNS; ++col) {
        if (board.BlocksInColumn(col) >= CROWDED_BLOCKS)
            return true;
    }
    return false;
}

BotMove Bot::Choose(const ModelRun& game) {
    BotMove move;
    move.col = ChooseColumn(game.Run());
    // BoosterMove writes to `move` only on the paths that return true, so a refusal leaves the
    // chosen column intact.
    if (boosters && BoosterMove(game, move.col, move))
        return move;
    move.kind = move.col >= 0 ? BotMove::Kind::Shoot : BotMove::Kind::Wait;
    return move;
}

bool Bot::BoosterMove(const ModelRun& game, int col, BotMove& move) const {
    const BoardRun& run = game.Run();
    // A column of -1 skips the merge test: with no shot to take, a crowded board goes straight on
    // to the boosters.
    if (!Crowded(game) || (col >= 0 && Foresight::MergesAt(run, col, run.Current())))
        return false;
    const Board& board = run.GetBoard();
    auto canPay = [&](BoosterKind kind, int stock) {
        return BoosterRules::CanPay(stock, game.diamonds, run.BoosterPrice(kind, game.discount));
    };
    if (canPay(BoosterKind::Spanner, game.freeSpanners)) {
        int best = 0;
        for (int i = 0; i < Board::COLUMNS; ++i) {
            for (int j = i + 1; j < Board::COLUMNS; ++j) {
                // The last block sits at the count minus one, so an empty column gives row -1 and
                // is passed over. Equal values are skipped because swapping them changes nothing.
                const Coord a{i, board.BlocksInColumn(i) - 1}, b{j, board.BlocksInColumn(j) - 1};
                if (a.row < 0 || b.row < 0 || board.At(a).num == board.At(b).num)
                    continue;
                BoardRun copy = run;
                const Foresight::Outcome swap = Foresight::Swap(copy, a, b);
                // Starting from 0 with a strict comparison means a swap without a merge is not
                // chosen, and the first of equal swaps wins.
                if (swap.merges > best) {
                    best = swap.merges;
                    move = {BotMove::Kind::Spanner, -1, a, b};
                }
            }
        }
        if (best > 0)
            return true;
    }
    if (!canPay(BoosterKind::Hammer, game.freeHammers))
        return false;
    // Ties go to the leftmost column: with counts 3, 8, 8 and nothing higher, column 1 is picked
    // and the hammer hits its row 7.
    int fullest = 0;
    for (int c = 1; c < Board::COLUMNS; ++c) {
        if (board.BlocksInColumn(c) > board.BlocksInColumn(fullest))
            fullest = c;
    }
    const int n = board.BlocksInColumn(fullest);
    if (n == 0)
        return false;
    move = {BotMove::Kind::Hammer, -1, {fullest, n - 1}, {}};
    return true;
}

}  // namespace blendrix
