#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "board/Board.h"
#include "board/BoosterRules.h"
#include "board/ShootManager.h"

namespace engine {
class Random;
}

namespace blendrix {

// One merge of a pass: the upper block of the pair survives with the new value.
struct MergeStep {
    Coord survivor;
    Coord absorbed;  // emptied
    int value = 0;   // the survivor's value now
    // Either of the pair was a 10: a rainbow block may appear, the shift waits longer.
    bool rainbowFlag = false;
    bool survivorDiamond = false;  // the survivor's diamond was paid out
    bool absorbedDiamond = false;  // and the absorbed block's
};

// A block moved up one cell by the shift step.
struct CellMove {
    Coord from;
    Coord to;
};

// A run on plain values: the board, the number queue, the two preview values, the
// block in flight, the merge queues, the score and the run's counters. The game
// controller drives it step by step and animates between the steps; ModelRun drives
// the same steps at once for a bot. The order of a shot:
//   1. Launch(col, row): the current value takes off; HandOver refills the preview.
//   2. Land(): the block comes to rest and is queued.
//   3. Merge passes: BeginPass(), then MergeNext() until it answers none, then EndPass();
//      the shift step (Shift()) queues what moved, and the next pass follows. A pass
//      that finds nothing ends the chain (EndChain() in play resets the chain count).
class BoardRun {
public:
    // A new run: an empty board, counters at 0, two draws for the queue. The buttons'
    // charges carry over into it, and the cell of the last diamond is remembered.
    void Reset(engine::Random& random);

    const Board& GetBoard() const { return board; }
    const ShootManager& Queue() const { return queue; }
    ShootManager& Queue() { return queue; }
    // The value on the block to shoot now and on the next one; -1 while there is none.
    int Current() const { return current; }
    int Next() const { return next; }
    int Score() const { return score; }
    int RainbowCount() const { return rainbowCount; }
    int SameTimeMerges() const { return sameTimeMerges; }
    int PaidUses(BoosterKind kind) const;
    int MatchCount(BoosterKind kind) const;
    bool CanRevive() const { return canRevive; }
    bool HasDiamondOnBoard() const { return hasDiamondOnboard; }

    // --- shooting ---
    int LandingRow(int col) const { return board.LandingRow(col); }
    bool AcceptsShot(int col, int row) const { return board.AcceptsShot(col, row, current); }
    // The current value takes off for (col, row); the cell's block now is remembered.
    void Launch(int col, int row);
    // The preview hand-over: the queue's two values come onto the blocks, and with
    // `advance` (after the tutorial) the queue moves on one draw.
    void HandOver(engine::Random& random, bool advance);
    // A restored run's preview: both values, then the queue moves on.
    void RestoreHandOver(engine::Random& random);
    // The tutorial sets the values it needs.
    void SetQueue(int num, int next);
    void SetCurrent(int value) { current = value; }
    struct Landing {
        Coord cell;
        bool diamondBlock = false;  // a diamond-only block was in the cell and is collected
    };
    // The block in flight comes to rest in its cell and is queued for the next pass.
    Landing Land();
    bool InFlight() const { return inFlight.active; }

    // --- merge passes ---
    // Queues the block of `c` for the next pass (once).
    void Enqueue(Coord c);
    // Takes the queued blocks; true when some of them merge in this pass.
    bool BeginPass();
    // The next merge of the pass, carried out; none when the pass has no more.
    std::optional<MergeStep> MergeNext();
    void EndPass() { ++sameTimeMerges; }
    // Closes every gap, in sweeps over columns 0..3 and rows 1..19; the moved blocks
    // are queued. The moves in the order they were made.
    std::vector<CellMove> Shift();
    void EndChain() { sameTimeMerges = 0; }

    // --- boosters ---
    // The price of the next paid use (BoosterRules::Price).
    int BoosterPrice(BoosterKind kind, float discount) const;
    void CountPaidUse(BoosterKind kind);
    // One charge of the button `kind` from a merge; freeUse: a full charge.
    BoosterRules::Charge Charge(BoosterKind kind);
    BoosterRules::Charge RestoreCharge(BoosterKind kind, int stored);
    // The block's diamond is paid out; false when it had none.
    bool CollectDiamond(Coord c);
    void Remove(Coord c);
    // The swap's first half takes both diamonds off, the second exchanges the values
    // and hands each block the other's diamond.
    struct SwapPair {
        Coord a, b;
        bool aHad = false, bHad = false;
    };
    SwapPair BeginSwap(Coord a, Coord b);
    void FinishSwap(const SwapPair& pair);
    void Double(Coord c);

    // --- diamonds ---
    // Places the next diamond on a random block (two draws, taken even when refused);
    // refused while one is on the board, while an animation runs, for an empty column or
    // for the last diamond's cell. The cell, or {-1, -1}.
    Coord PlaceDiamond(engine::Random& random, bool animating);
    // The diamond's time is up.
    void RemoveDiamonds();

    // --- continue ---
    void SetCanRevive(bool value) { canRevive = value; }
    // The continue's clearing: whole values go, lowest first, until three in ten are gone.
    std::vector<Coord> RemoveForContinue();

    // --- a stored run ---
    struct Counters {
        int score = 0;
        int rainbowCount = 0;
        int hammerCount = 0;
        int spannerCount = 0;
        bool canRevive = false;
    };
    void Restore(const Counters& counters);
    // False when the cell is off the board or taken. `hasCoin`: a number block carrying a
    // diamond, which it keeps unless one is on the board already.
    bool RestoreBlock(int col, int row, int num, bool isCoin, bool hasCoin = false);
    // A block set straight into a cell, as a settled board holds it: not queued.
    bool PlaceSettled(int col, int row, int num);
    // A diamond put on the number block of `c` without the draw; false for none there.
    bool PutDiamond(Coord c);

private:
    Board board;
    ShootManager queue;
    int current = -1;
    int next = -1;
    struct Flight {
        bool active = false;
        int value = 0;
        Coord cell;
        int occupant = 0;  // the cell's block at the launch
    } inFlight;
    std::deque<int> needCheckNext;
    std::vector<int> toMerge;
    size_t mergeIndex = 0;
    int score = 0;
    int rainbowCount = 0;
    int sameTimeMerges = 0;
    int hammerCount = 0;
    int spannerCount = 0;
    int hammerMatchCount = 0;
    int spannerMatchCount = 0;
    bool canRevive = true;
    bool hasDiamondOnboard = false;
    Coord diamondCache;
};

}  // namespace blendrix
