#pragma once

#include "board/BoardRun.h"
#include "board/DiamondTimer.h"
#include "board/Gamemode.h"

namespace engine {
class Random;
}

namespace blendrix {

// What one move did, from the tap until the board was quiet.
struct MoveReport {
    bool taken = false;  // false: the column refused it (or the run is over), nothing changed
    int points = 0;
    int merges = 0;
    int passes = 0;  // merge passes that merged something: 2 or more is a chain
    int rainbows = 0;
    int diamonds = 0;                       // won on the board
    int freeHammers = 0, freeSpanners = 0;  // full charges
};

// A whole run on the model alone, for bots and balance tools: the game's rules, its
// number queue drawing from the random source given (the game's order of draws, so a
// seeded model run and a seeded game launch hand out the same values), the diamonds on
// the blocks and the boosters' prices. Nothing waits: each move runs to the end of its
// chain at once, and time passes only in Advance (the Time mode's sinking and the
// diamonds' pacing). The player's stock of free uses and diamonds is the model's own.
class ModelRun {
public:
    ModelRun(Gamemode mode, engine::Random& random);

    // A new run, drawing as a launch does: the queue's two values, the first hand-over
    // and the pause between diamonds (10..30 s).
    void Start();

    MoveReport Shoot(int col);
    // Time passes without a shot: Time's board sinks and the diamonds come and go.
    void Advance(float seconds);
    // The remove booster on the block of `c`, paid with a free use or diamonds.
    MoveReport UseHammer(Coord c);
    // The swap booster on two blocks.
    MoveReport UseSpanner(Coord a, Coord b);
    // The second chance of a lost run: false when it was taken before.
    bool Continue();

    bool Over() const { return over; }
    const BoardRun& Run() const { return run; }
    float HolderY() const { return holderY; }
    int diamonds = 150;
    int freeHammers = 0;
    int freeSpanners = 0;
    float discount = 0;

private:
    // Passes and shifts until a pass finds nothing, then the chain's end.
    void Settle(MoveReport& report);
    bool Pay(BoosterKind kind);
    void SinkStep(float fixedDelta);

    Gamemode mode;
    engine::Random& random;
    BoardRun run;
    DiamondTimer timer;
    float holderY = BoardConstant::HOLDER_START_Y;
    float physicsLeft = 0;
    bool shot = false;
    bool over = false;
};

}  // namespace blendrix
