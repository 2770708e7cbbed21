/*
 * Carries a run from shot to settled board in separate steps, so the caller may wait between them.
 * Block ids, not cells, link the steps: Land, MergeNext and Shift put ids into needCheckNext,
 * BeginPass filters them into toMerge, and MergeNext looks each one up again before merging.
 * EndPass raises the chain count that multiplies later scores, until EndChain clears it. Landing,
 * merging, placing and restoring share hasDiamondOnboard, and PlaceDiamond refuses while it is
 * set.
 */
#include "board/BoardRun.h"

#include <algorithm>

#include "engine/Random.h"
#include "framework/Saturating.h"

namespace blendrix {

void BoardRun::Reset(engine::Random& random) {
    // The buttons' charges and the last diamond's cell outlive the run.
    const Coord cache = diamondCache;
    const int hammerCharge = hammerMatchCount;
    const int spannerCharge = spannerMatchCount;
    *this = BoardRun{};
    diamondCache = cache;
    hammerMatchCount = hammerCharge;
    spannerMatchCount = spannerCharge;
    // The assignment above replaced the queue as well, so its draws have to come after it.
    queue.OnReset(random);
}

int BoardRun::PaidUses(BoosterKind kind) const {
    return kind == BoosterKind::Hammer ? hammerCount : spannerCount;
}

int BoardRun::MatchCount(BoosterKind kind) const {
    return kind == BoosterKind::Hammer ? hammerMatchCount : spannerMatchCount;
}

// --- shooting ---

void BoardRun::Launch(int col, int row) {
    // The board stays untouched until Land. The id noted here, 0 for an empty cell, lets Land tell
    // whether the same block is still there.
    inFlight = {true, current, {col, row}, board.At(col, row).id};
    // With -1, AcceptsShot refuses every row from the limit on until a new value is handed over.
    current = -1;
}

void BoardRun::HandOver(engine::Random& random, bool advance) {
    // Both values are read before the queue moves on, so the preview shows the pair from before
    // the draw.
    current = queue.CurrentNum();
    next = queue.NextNum();
    if (advance)
        queue.UpdateNum(random);
}

void BoardRun::RestoreHandOver(engine::Random& random) {
    HandOver(random, true);
}

void BoardRun::SetQueue(int num, int nextNum) {
    queue.Restore(num, nextNum);
}

BoardRun::Landing BoardRun::Land() {
    Landing landing{inFlight.cell, false};
    if (!inFlight.active)
        return landing;
    const Cell& there = board.At(inFlight.cell);
    // Ids are not reused on a board, so an equal id proves this is the diamond-only block seen at
    // launch.
    if (inFlight.occupant != 0 && there.id == inFlight.occupant && there.coin) {
        hasDiamondOnboard = false;
        landing.diamondBlock = true;
    }
    // The cell is the shot's now, whatever the launch found there.
    board.PutNumber(inFlight.cell.col, inFlight.cell.row, inFlight.value);
    // Clearing the flight makes a second Land change nothing; `landing` keeps its own copy of the
    // cell for the lines below.
    inFlight = {};
    Enqueue(landing.cell);
    return landing;
}

// --- merge passes ---

void BoardRun::Enqueue(Coord c) {
    // The id is queued because a shift may move the block before the next pass. An empty cell or
    // one off the board gives 0 and is skipped.
    const int id = board.At(c).id;
    if (id == 0)
        return;
    if (std::find(needCheckNext.begin(), needCheckNext.end(), id) == needCheckNext.end())
        needCheckNext.push_back(id);
}

bool BoardRun::BeginPass() {
    toMerge.clear();
    mergeIndex = 0;
    // The queue is emptied completely. A block without a partner is dropped, and is looked at
    // again only when something queues it anew or a queued neighbour matches it.
    while (!needCheckNext.empty()) {
        const int id = needCheckNext.front();
        needCheckNext.pop_front();
        const Coord c = board.Find(id);
        if (!c.Valid() || board.At(c).coin)
            continue;
        if (board.MatchOf(c).Valid() &&
            std::find(toMerge.begin(), toMerge.end(), id) == toMerge.end())
            toMerge.push_back(id);
    }
    return !toMerge.empty();
}

std::optional<MergeStep> BoardRun::MergeNext() {
    while (mergeIndex < toMerge.size()) {
        const Coord c = board.Find(toMerge[mergeIndex++]);
        if (!c.Valid())
            continue;  // absorbed earlier in this pass
        // The match is worked out again, since an earlier merge may have changed either block.
        // With 4s in rows 2 and 3 both listed, the first merge leaves a 5 in row 2, and the id
        // from row 3 is no longer found.
        const Coord match = board.MatchOf(c);
        if (!match.Valid())
            continue;
        MergeStep step;
        step.survivor = match.row < c.row ? match : c;
        step.absorbed = match.row < c.row ? c : match;
        // These are copies, not references: the absorbed cell is cleared before its number goes
        // into the new value.
        const Cell survivor = board.At(step.survivor);
        const Cell absorbed = board.At(step.absorbed);
        step.rainbowFlag = Board::MakesRainbow(survivor.num, absorbed.num);
        step.survivorDiamond = CollectDiamond(step.survivor);
        step.absorbedDiamond = CollectDiamond(step.absorbed);
        board.Clear(step.absorbed);
        step.value = Board::MergedValue(survivor.num, absorbed.num);
        // Making a 5 with no rainbows scores 2 * (5 + 0 - 1) * 1 = 8 in the first pass and 16 in
        // the second. The rainbow count rises only afterwards, so a new rainbow does not add to
        // its own score.
        score = Saturating::AddNonNegative(
            score, Board::MergeScore(step.value, rainbowCount, sameTimeMerges));
        if (step.value == BoardConstant::RAINBOW_BLOCK)
            rainbowCount = Saturating::Add(rainbowCount, 1);
        board.SetNumber(step.survivor, step.value);
        // The new value may match another neighbour, at once or after the shift, so the survivor
        // is queued for the next pass.
        Enqueue(step.survivor);
        return step;
    }
    toMerge.clear();
    mergeIndex = 0;
    return std::nullopt;
}

std::vector<CellMove> BoardRun::Shift() {
    std::vector<CellMove> moves;
    // One sweep moves a block by at most one cell, because rows are visited upwards from 1. With
    // row 0 filled, rows 1 and 2 empty and a block in row 3, two sweeps are needed and the block
    // appears twice in `moves`, though it is queued once. Each move brings a block nearer row 0,
    // so the loop ends.
    while (board.NeedsShift()) {
        for (int col = 0; col < Board::COLUMNS; ++col) {
            for (int row = 1; row < Board::ROWS; ++row) {
                if (!board.At(col, row).filled || board.At(col, row - 1).filled)
                    continue;
                board.Move({col, row}, {col, row - 1});
                moves.push_back({{col, row}, {col, row - 1}});
                Enqueue({col, row - 1});
            }
        }
    }
    return moves;
}

// --- boosters ---

int BoardRun::BoosterPrice(BoosterKind kind, float discount) const {
    return BoosterRules::Price(kind, PaidUses(kind), discount);
}

void BoardRun::CountPaidUse(BoosterKind kind) {
    (kind == BoosterKind::Hammer ? hammerCount : spannerCount) += 1;
}

BoosterRules::Charge BoardRun::Charge(BoosterKind kind) {
    int& count = kind == BoosterKind::Hammer ? hammerMatchCount : spannerMatchCount;
    const BoosterRules::Charge charge = BoosterRules::AfterMatch(count);
    count = charge.count;
    return charge;
}

BoosterRules::Charge BoardRun::RestoreCharge(BoosterKind kind, int stored) {
    int& count = kind == BoosterKind::Hammer ? hammerMatchCount : spannerMatchCount;
    const BoosterRules::Charge charge = BoosterRules::Restored(stored);
    count = charge.count;
    return charge;
}

bool BoardRun::CollectDiamond(Coord c) {
    // The diamond mark sits in the cell, so this has to run before the block is cleared, as
    // MergeNext does for both blocks.
    if (!board.At(c).diamond)
        return false;
    board.SetDiamond(c, false);
    hasDiamondOnboard = false;
    return true;
}

void BoardRun::Remove(Coord c) {
    board.Clear(c);
}

BoardRun::SwapPair BoardRun::BeginSwap(Coord a, Coord b) {
    SwapPair pair{a, b, board.At(a).diamond, board.At(b).diamond};
    board.SetDiamond(a, false);
    board.SetDiamond(b, false);
    return pair;
}

// Only numbers and diamonds cross over; each id stays in its cell. Neither block is queued here,
// so the caller has to Enqueue them if they are to be checked for merges.
void BoardRun::FinishSwap(const SwapPair& pair) {
    const int aNum = board.At(pair.a).num;
    board.SetNumber(pair.a, board.At(pair.b).num);
    board.SetNumber(pair.b, aNum);
    board.SetDiamond(pair.a, pair.bHad);
    board.SetDiamond(pair.b, pair.aHad);
}

void BoardRun::Double(Coord c) {
    Enqueue(c);
    board.SetNumber(c, board.At(c).num * 2);
}

// --- diamonds ---

Coord BoardRun::PlaceDiamond(engine::Random& random, bool animating) {
    const int col = random.Range(0, Board::COLUMNS);
    // Columns hang from row 0 without gaps, so rows 0..n-1 are the occupied ones.
    const int n = board.BlocksInColumn(col);
    if (n == 0)
        return {};
    // Both draws come before the refusals below, so a diamond on the board or a running animation
    // does not change how many numbers are used. An empty column has already returned after one
    // draw.
    const Coord pos{col, random.Range(0, n)};
    if (pos == diamondCache || hasDiamondOnboard || animating)
        return {};
    // The columns are packed while no animation runs; a gap or a diamond block waits for later.
    const Cell& cell = board.At(pos);
    if (!cell.filled || cell.coin)
        return {};
    hasDiamondOnboard = true;
    board.SetDiamond(pos, true);
    diamondCache = pos;
    return pos;
}

void BoardRun::RemoveDiamonds() {
    for (int col = 0; col < Board::COLUMNS; ++col) {
        for (int row = 0; row < Board::ROWS; ++row)
            board.SetDiamond({col, row}, false);
    }
    hasDiamondOnboard = false;
}

// --- continue ---

std::vector<Coord> BoardRun::RemoveForContinue() {
    std::vector<Coord> removed;
    const int count = board.ContinueRemovalCount();
    // Three blocks or fewer round down to 0 and nothing goes; four give 1.
    if (count < 1)
        return removed;
    const int first = queue.BotLimit();
    // The count is checked only between values, so more may go than asked. Of 25 blocks the target
    // is 7: if the lowest value has 5 blocks and the next 4, all 9 go. The limit of 20 values ends
    // the search when too few blocks match. Cleared cells leave gaps for Shift to close.
    for (int v = first; v < first + 20 && static_cast<int>(removed.size()) < count; ++v) {
        for (int col = 0; col < Board::COLUMNS; ++col) {
            for (int row = 0; row < Board::ROWS; ++row) {
                const Cell& cell = board.At(col, row);
                if (!cell.filled || cell.num != v)
                    continue;
                board.Clear({col, row});
                removed.push_back({col, row});
            }
        }
    }
    return removed;
}

// --- a stored run ---

void BoardRun::Restore(const Counters& counters) {
    // The button charges are not among these counters; they come back through RestoreCharge.
    score = counters.score;
    rainbowCount = counters.rainbowCount;
    hammerCount = counters.hammerCount;
    spannerCount = counters.spannerCount;
    canRevive = counters.canRevive;
}

bool BoardRun::RestoreBlock(int col, int row, int num, bool isCoin, bool hasCoin) {
    if (!Board::InBounds(col, row) || board.At(col, row).filled)
        return false;
    if (isCoin) {
        board.PutCoin(col, row);
        hasDiamondOnboard = true;
    } else {
        board.PutNumber(col, row, num);
        // Once a diamond is on the board, a later block marked as carrying one is placed as a
        // plain number.
        if (hasCoin && !hasDiamondOnboard) {
            board.SetDiamond({col, row}, true);
            hasDiamondOnboard = true;
        }
    }
    Enqueue({col, row});
    return true;
}

bool BoardRun::PutDiamond(Coord c) {
    // A place off the board reads as an empty cell, so the test below covers it too.
    const Cell& cell = board.At(c);
    if (!cell.filled || cell.coin)
        return false;
    board.SetDiamond(c, true);
    hasDiamondOnboard = true;
    return true;
}

bool BoardRun::PlaceSettled(int col, int row, int num) {
    if (!Board::InBounds(col, row))
        return false;
    // A block already in the cell is replaced, where RestoreBlock would refuse.
    board.PutNumber(col, row, num);
    return true;
}

}  // namespace blendrix
