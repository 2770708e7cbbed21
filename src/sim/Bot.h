#pragma once

#include <memory>
#include <string>

#include "board/Board.h"

namespace blendrix {

class BoardRun;
class ModelRun;

enum class BotKind { Random, Greedy, Lookahead };

// What a bot does next.
struct BotMove {
    enum class Kind { Wait, Shoot, Hammer, Spanner };
    Kind kind = Kind::Wait;
    int col = -1;  // Shoot
    Coord a, b;    // Hammer: a; Spanner: a and b
};

// A player of the model, asked for its move whenever the game would take one. Bots differ
// in where they shoot; they reach for a booster by one rule (BoosterMove), when allowed.
class Bot {
public:
    virtual ~Bot() = default;

    // `boosters`: the bot may use them. `seed`: the bot's own dice (the random bot's).
    static std::unique_ptr<Bot> Make(BotKind kind, uint64_t seed, bool boosters);
    static const char* Name(BotKind kind);
    static bool Parse(const std::string& name, BotKind& kind);
    static constexpr BotKind ALL[] = {BotKind::Random, BotKind::Greedy, BotKind::Lookahead};

    // The move for the run as it stands: a shot, a booster, or a wait (nothing takes the
    // shot and no booster helps: in Time mode the board sinks on).
    BotMove Choose(const ModelRun& game);

    // The board is crowded: Classic, the fullest column holds CROWDED_BLOCKS or more;
    // Time, the lowest block is within CROWDED_ROWS rows of the end line.
    static bool Crowded(const ModelRun& game);
    static constexpr int CROWDED_BLOCKS = 8;
    static constexpr int CROWDED_ROWS = 2;

protected:
    explicit Bot(bool boosters) : boosters(boosters) {}
    // The column to shoot the current value into, -1 when no column takes it.
    virtual int ChooseColumn(const BoardRun& run) = 0;

private:
    // Only on a crowded board and when the chosen shot merges nothing: the spanner when
    // a swap of two columns' last blocks sets off a merge (the swap that merges most),
    // else the hammer on the fullest column's last block; each only when a free use is
    // held or the diamonds cover its price.
    bool BoosterMove(const ModelRun& game, int col, BotMove& move) const;

    bool boosters;
};

}  // namespace blendrix
