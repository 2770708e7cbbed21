#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/BoardRun.h"
#include "board/DiamondTimer.h"
#include "board/Gamemode.h"
#include "board/ModelClock.h"
#include "board/State.h"

namespace engine {
class Random;
}

namespace blendrix {

// What one move did, from the tap until the board was quiet again.
struct MoveReport {
    bool taken = false;  // false: the column (or the booster) refused it; nothing changed
    int points = 0;
    int merges = 0;
    int passes = 0;  // merge passes that merged something: 2 or more is a chain
    int rainbows = 0;
    int diamonds = 0;                       // won on the board
    int freeHammers = 0, freeSpanners = 0;  // full charges
};

// A whole run's counts.
struct RunTally {
    int shots = 0;
    int merges = 0;
    int chains = 0;        // shots (and boosters) whose merges took two passes or more
    int longestChain = 0;  // the most passes that merged after one move
    int highest = 0;       // the highest value on a block
    int rainbows = 0;
    int diamondsWon = 0;  // on the board: merged, smashed or shot into
    int diamondsSpent = 0;
    int hammers = 0, spanners = 0;          // uses, free or paid
    int freeHammers = 0, freeSpanners = 0;  // won by the buttons' charges
};

// What a model run tells whoever watches it: the frames as they pass and the moments the
// game's screens and ads act on.
class ModelRunListener {
public:
    virtual ~ModelRunListener() = default;
    // Every frame, with its real length (the ad clock's).
    virtual void OnFrame(float unscaledDelta) { (void)unscaledDelta; }
    // A merge chain ended. `playing`: in play (not lost, no booster armed), where a
    // compliment (`complimentDue`: a rainbow block was made) or an ad break may open.
    virtual void OnChainEnd(bool playing, bool complimentDue) {
        (void)playing;
        (void)complimentDue;
    }
    // A hammer or a spanner was carried out.
    virtual void OnBoosterUsed(BoosterKind kind) { (void)kind; }
};

// A whole run on the model alone, for bots and balance tools, step for step and frame for
// frame as the game plays it under the headless driver: the game's rules (BoardRun), its
// number queue drawing from the random source given in the game's order of draws, the
// diamonds on the blocks with their timing, the boosters at their prices, Time mode's
// sinking, and every wait and tween of a shot, a merge chain and a booster (BoardTiming)
// on the driver's clock (ModelClock). So the same seed and the same commands give the
// same board here and in the game: a bot's run replays in the game, command for command.
// The commands take the frames the driver's do; the player's diamonds and free uses are
// the model's own (a fresh player's by default).
class ModelRun {
public:
    ModelRun(Gamemode mode, engine::Random& random);

    void SetListener(ModelRunListener* watcher) { listener = watcher; }

    // The launch's first frame: the run's first draws, then the tap-to-play sign.
    void Start();

    // --- the driver's commands ---
    // `tap COL`: a press and a release on the column (starts the run, or shoots).
    void Tap(int col);
    // `click OnHammerClicked` / `click OnSpannerClicked`: arms (or leaves) the booster;
    // false when the player cannot pay (the game opens the shop: nothing happens here).
    bool Click(BoosterKind kind);
    // `pick COL ROW`: a press and a release on the block of the cell, a booster's pick.
    void Pick(Coord c);
    // `wait`: frames of the driver's clock.
    void Wait(int frames);
    // One frame; `input` runs where the frame's input does.
    void Frame(const std::function<void()>& input = {});

    // --- for bots ---
    // A shot the game takes at once: in play, nothing moving, the block in the shooter,
    // the board on screen.
    bool ReadyToShoot() const;
    // No shot, chain or booster is under way.
    bool Quiet() const { return !animating && !updatingPreview && !movingUp; }
    // A shot, chain or booster is under way; the board is being lifted.
    bool Animating() const { return animating; }
    bool MovingUp() const { return movingUp; }
    // Nothing at all is waiting to happen (screens included).
    bool Idle() const { return clock.Idle(); }
    // A tap on `col`, then the frames until the chain is over (at most 10 s).
    MoveReport Shoot(int col);
    // The booster's click, picks and frames until it is done; refused (nothing changed)
    // when it cannot be paid or the cells hold no blocks.
    MoveReport UseHammer(Coord c);
    MoveReport UseSpanner(Coord a, Coord b);
    // Time passes without a shot.
    void Advance(float seconds);
    // The second chance of a lost run (after the video): false when it was taken before.
    bool Continue();

    // --- what the screens do to it ---
    // The board leaves the screen (a compliment) or comes back; no shot while it is away.
    void SetOnScreen(bool shown) { onScreen = shown; }
    ModelClock& Clock() { return clock; }
    const ModelClock& Clock() const { return clock; }

    // --- the run ---
    bool Over() const { return state == State::PrepareToEnd || state == State::End; }
    State PlayState() const { return state; }
    Gamemode Mode() const { return mode; }
    const BoardRun& Run() const { return run; }
    float HolderY() const { return holderY; }
    const RunTally& Tally() const { return tally; }
    // Real seconds since the tap that started the run (to its end, once it is over).
    double RunSeconds() const;

    int diamonds;
    int freeHammers = 0;
    int freeSpanners = 0;
    float discount = 0;

private:
    using Phase = ModelClock::Phase;

    void PointerUp(int col);
    void PickUp(Coord c);
    void Shoot(int col, int row);
    void Landed();
    void Merge();
    void PlayMergeAnim(const MergeStep& merge);
    void ShiftStep(bool rainbowFlag, uint64_t routine = 0);
    void ShiftNow(uint64_t routine);
    void EndOfChain();
    void Die();
    void LiftHolder(float by, float seconds);
    void MoveBlocksDown();
    void DiamondStep();
    void DiamondPaidOut();
    void PreviewMove();
    void RemoveBlock(int id);
    void SwapBlocks();
    void Pay(BoosterKind kind);
    void BeginMove();
    void EndMove();
    float LowestNumberY() const;

    Gamemode mode;
    engine::Random& random;
    ModelRunListener* listener = nullptr;
    ModelClock clock;
    BoardRun run;
    DiamondTimer timer;
    State state = State::None;
    bool animating = false;  // a shot, chain or booster is under way: no other starts
    bool updatingPreview = false;
    bool movingUp = false;
    bool shot = false;  // the run's first shot was made: the diamonds' timer runs
    bool complimentDue = false;
    bool onScreen = true;
    float holderY = BoardConstant::HOLDER_START_Y;
    uint64_t liftTween = 0;
    int swapFirst = 0, swapSecond = 0;  // the picked blocks' identities
    // Blocks sliding up after a shift, where Time mode's end test sees them.
    struct Slide {
        int id;
        float from, to;  // local heights
        int64_t bornScaledMicros;
        int64_t lengthMicros;
    };
    std::vector<Slide> slides;
    int64_t startMicros = -1, endMicros = -1;  // real time of the run's start and end
    RunTally tally;
    MoveReport move;  // the move under way
    int movePasses = 0;
};

}  // namespace blendrix
