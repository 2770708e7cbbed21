/*
 * Plays a run without a view: frames move a ModelClock on, taps and picks become calls on `run`,
 * and each animation is a timed step. A shot goes through Shoot, Landed and Merge; a pass with
 * merges goes on through ShiftStep and ShiftNow back to Merge, until no pass begins and EndOfChain
 * closes the move. The boosters and Continue do their own work first and then join that loop at
 * ShiftStep. `state` and `animating` decide what input may do meanwhile. Start comes before the
 * rest, and the bot calls at the end run frames themselves until a move is over.
 */
#include "board/ModelRun.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/BoardTiming.h"
#include "board/TimeSinking.h"
#include "data/Wallet.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/tween/Ease.h"
#include "framework/Saturating.h"

namespace blendrix {

namespace {
constexpr int FPS = 60;
// The most a convenience move waits for the board to be still (a long chain included).
constexpr int MOVE_FRAMES = 30 * FPS;
}  // namespace

ModelRun::ModelRun(Gamemode mode, engine::Random& random)
    : diamonds(Wallet::START_BALANCE), mode(mode), random(random), clock(FPS) {}

void ModelRun::Start() {
    Frame([this] {
        // The game controller's start: a fresh run, the tap-to-play sign and the first
        // hand-over; then the diamond pacer's pause, drawn once per launch.
        timer.Reset();
        run.Reset(random);
        state = State::TouchToPlay;
        holderY = BoardConstant::HOLDER_START_Y;
        run.HandOver(random, true);
        PreviewMove();
        timer.Start(random.Range(DiamondTimer::PAUSE_MIN, DiamondTimer::PAUSE_MAX));
    });
}

// --- frames and commands ---

void ModelRun::Frame(const std::function<void()>& input) {
    clock.BeginFrame();
    while (clock.TakeFixedStep()) {
        // No sinking during a lift: the lift writes a target worked out at its start into holderY,
        // so any sinking in between would be overwritten.
        if (state == State::Playing && mode == Gamemode::Time && !movingUp &&
            run.GetBoard().BlocksOnBoard() > 0)
            MoveBlocksDown();
    }
    if (input)
        input();
    if (listener != nullptr)
        listener->OnFrame(clock.UnscaledDeltaTime());
    // After the input, so the frame that takes the first shot already counts for the diamond
    // timer.
    DiamondStep();
    clock.RunDue(Phase::Routine);
    clock.RunDue(Phase::Tween);
}

void ModelRun::Wait(int frames) {
    for (int i = 0; i < frames; ++i)
        Frame();
}

void ModelRun::Advance(float seconds) {
    // Rounded to the nearest frame: 0.25 s runs 15 frames, 0.02 s is 1.2 frames and runs 1.
    Wait(static_cast<int>(std::lround(seconds * FPS)));
}

void ModelRun::Tap(int col) {
    Frame();  // the press only aims
    Frame([this, col] { PointerUp(col); });
}

// False means only that the use cannot be paid for. A tap the rules refuse in the current state
// still answers true and changes nothing.
bool ModelRun::Click(BoosterKind kind) {
    bool paid = true;
    Frame();
    Frame([&] {
        const bool hammer = kind == BoosterKind::Hammer;
        const int stock = hammer ? freeHammers : freeSpanners;
        if (!BoosterRules::CanPay(stock, diamonds, run.BoosterPrice(kind, discount))) {
            paid = false;  // the game opens the diamond shop instead
            return;
        }
        const BoosterTap tap = hammer ? BoosterRules::TapRemove(state, onScreen, animating)
                                      : BoosterRules::TapSwap(state, onScreen, animating);
        if (tap == BoosterTap::Arm) {
            state = hammer ? State::UseBoosterRemove : State::UseBoosterSwap;
        } else if (tap == BoosterTap::Disarm) {
            // Disarming the spanner after the first pick also forgets the picked block.
            swapFirst = swapSecond = 0;
            state = State::Playing;
        }
    });
    return paid;
}

void ModelRun::Pick(Coord c) {
    Frame();
    Frame([this, c] { PickUp(c); });
}

void ModelRun::PointerUp(int col) {
    const int row = run.LandingRow(col);
    // Decided before the switch, because a shot changes the board and the same question could then
    // get another answer.
    const bool ok = col != -1 && run.AcceptsShot(col, row);
    switch (state) {
        case State::TouchToPlay:
            // The sign's fade; play starts when it ends.
            clock.After(BoardTiming::TAP_TO_PLAY, true, Phase::Tween,
                        [this] { state = State::Playing; });
            // The run's time counts from this tap, in real time, although play begins only when
            // the fade ends.
            startMicros = clock.Time().unscaledMicros;
            animating = false;
            break;
        case State::Playing:
            if (run.AcceptsShot(col, row))
                Shoot(col, row);
            break;
        default:
            break;
    }
    if (!ok)
        PreviewMove();  // the block goes back to the shooter
}

// The state decides what a tap on a block means. In play it shoots into the block's column; with
// the hammer armed it removes the block. With the spanner armed, the first pick is remembered, the
// same block again lets it go, and a different one starts the swap. Empty cells are ignored while
// a booster is armed.
void ModelRun::PickUp(Coord c) {
    const int col = c.col;
    const int row = run.LandingRow(col);
    const bool ok = col != -1 && run.AcceptsShot(col, row);
    const Cell& cell = run.GetBoard().At(c);
    switch (state) {
        case State::Playing:
            if (ok)
                Shoot(col, row);
            break;
        case State::UseBoosterRemove:
            if (cell.filled)
                RemoveBlock(cell.id);
            break;
        case State::UseBoosterSwap:
            if (cell.filled) {
                swapFirst = cell.id;
                run.Enqueue(c);
                state = State::UseBoosterSwap01;
            }
            break;
        case State::UseBoosterSwap01:
            if (!cell.filled)
                break;
            if (cell.id == swapFirst) {
                swapFirst = 0;
                state = State::UseBoosterSwap;
                break;
            }
            swapSecond = cell.id;
            run.Enqueue(c);
            state = State::UseBoosterSwap02;
            SwapBlocks();
            break;
        default:
            break;
    }
    if (!ok)
        PreviewMove();
}

// Shoot refuses a shot while this flag is up, so a tap right after a shot is dropped until the
// next block has moved into place.
void ModelRun::PreviewMove() {
    updatingPreview = true;
    clock.After(BoardTiming::PREVIEW_MOVE, true, Phase::Tween, [this] { updatingPreview = false; });
}

bool ModelRun::ReadyToShoot() const {
    return state == State::Playing && Quiet() && onScreen;
}

// Real seconds since the first tap, 0 before it. The count stops at Die; Continue clears that end,
// so it then runs on from the same start, with the time spent on the lost run included.
double ModelRun::RunSeconds() const {
    if (startMicros < 0)
        return 0;
    const int64_t end = endMicros >= 0 ? endMicros : clock.Time().unscaledMicros;
    return engine::MicrosToSeconds(end - startMicros);
}

// --- the shot ---

void ModelRun::Shoot(int col, int row) {
    if (animating || updatingPreview || !Board::InBounds(col, row))
        return;
    shot = true;
    animating = true;
    // Before the launch, so the report's starting score holds nothing this shot earns.
    BeginMove();
    move.taken = true;
    // The bot's Shoot compares this count before and after its tap to learn whether the tap became
    // a shot.
    ++tally.shots;
    run.Launch(col, row);
    run.HandOver(random, true);
    PreviewMove();
    // From the shooter to the cell, in the holder's space, as the game measures it.
    const engine::Vec3 from{0, BoardConstant::SHOT_Y - holderY, 0};
    const engine::Vec3 to{0, -(row * BoardConstant::ROW_HEIGHT), 0};
    // Fixed from the holder's height at launch; sinking or a lift during the flight does not
    // change it.
    const float duration = BoardTiming::FlightTime(engine::Vec3::Distance(from, to));
    clock.After(duration, false, Phase::Tween, [this] { Landed(); });
}

void ModelRun::Landed() {
    const BoardRun::Landing landing = run.Land();
    if (landing.diamondBlock) {
        diamonds = Saturating::Add(diamonds, 1);
        ++tally.diamondsWon;
        ++move.diamonds;
    }
    tally.highest = std::max(tally.highest, run.GetBoard().At(landing.cell).num);
    Merge();
    // After Merge on purpose of order: a merge in the first pass has just begun its own lift, and
    // this one takes its place.
    LiftHolder(TimeSinking::LANDING_LIFT, TimeSinking::LANDING_LIFT_SECONDS);
}

// One lift at a time: a new one cancels the lift still running. A lift changes holderY only when
// it ends, so two lifts begun in the same frame raise the holder once, by the later amount.
void ModelRun::LiftHolder(float by, float seconds) {
    movingUp = true;
    if (liftTween != 0)
        clock.Cancel(liftTween);
    const float target = TimeSinking::Lifted(holderY, by);
    liftTween = clock.After(seconds, false, Phase::Tween, [this, target] {
        holderY = target;
        movingUp = false;
        liftTween = 0;
    });
}

// --- merge passes ---

void ModelRun::Merge() {
    // Every chain ends through here, also that of a shot that merged nothing: the first pass that
    // does not begin closes it.
    if (!run.BeginPass()) {
        EndOfChain();
        return;
    }
    bool rainbowFlag = false;
    while (const std::optional<MergeStep> merge = run.MergeNext()) {
        // One flagged merge is enough to make the whole pass wait longer, and the longer wait is
        // added once, however many are flagged.
        rainbowFlag = merge->rainbowFlag || rainbowFlag;
        PlayMergeAnim(*merge);
    }
    // This only books the shift for a later frame, so EndPass still closes the pass before any
    // block moves.
    ShiftStep(rainbowFlag);
    run.EndPass();
    ++movePasses;
}

// For diamonds lying on the board, whose timer must now begin its pause. The diamond block in
// Landed pays one too but leaves the timer alone.
void ModelRun::DiamondPaidOut() {
    diamonds = Saturating::Add(diamonds, 1);
    timer.OnDiamondCollected();
    ++tally.diamondsWon;
    ++move.diamonds;
}

void ModelRun::PlayMergeAnim(const MergeStep& merge) {
    // Both blocks of a merge can carry a diamond, and then the merge pays 2.
    if (merge.survivorDiamond)
        DiamondPaidOut();
    if (merge.absorbedDiamond)
        DiamondPaidOut();
    ++tally.merges;
    ++move.merges;
    tally.highest = std::max(tally.highest, merge.value);
    const bool rainbow = merge.value == BoardConstant::RAINBOW_BLOCK;
    if (rainbow) {
        ++tally.rainbows;
        ++move.rainbows;
    }
    LiftHolder(TimeSinking::MERGE_LIFT, TimeSinking::MERGE_LIFT_SECONDS);

    // The bounce, the rainbow's sweep (after which the compliment is due) and the charge.
    const BoosterKind kind = BoosterRules::ChargedBy(merge.value);
    // Called when the animation is over, so a free use reaches the stock later than the merge
    // itself. `kind` is kept from now: a merge into 5 charges the hammer, one into 6 the spanner.
    auto charge = [this, kind] {
        if (!run.Charge(kind).freeUse)
            return;
        const bool hammer = kind == BoosterKind::Hammer;
        int& stock = hammer ? freeHammers : freeSpanners;
        stock = Saturating::Add(stock, 1);
        ++(hammer ? tally.freeHammers : tally.freeSpanners);
        ++(hammer ? move.freeHammers : move.freeSpanners);
    };
    // A routine of its own, running beside the one ShiftStep books for the pass, so the charge
    // does not hold up the shift.
    const uint64_t r = clock.NewRoutine();
    // Two waits can take longer than one of double length, since each ends on a frame: at 60
    // frames a second, twice 0.02 s takes 2 + 2 frames, while 0.04 s takes 3.
    clock.Then(r, {{BoardTiming::MERGE_BOUNCE, false}, {BoardTiming::MERGE_BOUNCE, false}},
               [this, r, rainbow, charge] {
                   if (!rainbow) {
                       charge();
                       return;
                   }
                   clock.Then(r, {{BoardTiming::RAINBOW_SWEEP, false}}, [this, charge] {
                       complimentDue = true;
                       charge();
                   });
               });
}

// With `routine` 0 the shift begins a new routine. Continue passes its own, so the shift keeps
// that routine's place in the order of the frame's waits.
void ModelRun::ShiftStep(bool rainbowFlag, uint64_t routine) {
    const uint64_t r = routine != 0 ? routine : clock.NewRoutine();
    std::vector<ModelClock::Wait> waits;
    if (rainbowFlag)
        waits.push_back({BoardTiming::RAINBOW_WAIT, false});
    waits.push_back({BoardTiming::PASS_WAIT, false});
    clock.Then(r, std::move(waits), [this, r] { ShiftNow(r); });
}

void ModelRun::ShiftNow(uint64_t routine) {
    // Which block stood where before the shift: Time mode's end test sees them slide.
    int before[Board::COLUMNS][Board::ROWS] = {};
    if (mode == Gamemode::Time) {
        for (int col = 0; col < Board::COLUMNS; ++col) {
            for (int row = 0; row < Board::ROWS; ++row)
                before[col][row] = run.GetBoard().At(col, row).id;
        }
    }
    const std::vector<CellMove> moves = run.Shift();
    if (mode == Gamemode::Time && !moves.empty()) {
        // A block moved twice slides once, from where it stood to where it ends.
        const int64_t length = engine::SecondsToMicros(BoardTiming::SHIFT_MOVE);
        for (int col = 0; col < Board::COLUMNS; ++col) {
            for (int row = 0; row < Board::ROWS; ++row) {
                const int id = before[col][row];
                // An id of 0 marks a cell that held no block before the shift.
                if (id == 0)
                    continue;
                const Coord now = run.GetBoard().Find(id);
                if (!now.Valid() || now.row == row)
                    continue;
                // A block has one slide at most. If an earlier one is still running, the new one
                // replaces it, or LowestNumberY would find two places for the block.
                std::erase_if(slides, [id](const Slide& s) { return s.id == id; });
                // Heights are in the holder's space, where lower rows are more negative: a block
                // going from row 3 to row 1 slides from -3 to -1 row heights.
                slides.push_back({id, -(row * BoardConstant::ROW_HEIGHT),
                                  -(now.row * BoardConstant::ROW_HEIGHT), clock.Time().scaledMicros,
                                  length});
            }
        }
    }
    const float wait =
        moves.empty() ? BoardTiming::ShiftPause(run.SameTimeMerges()) : BoardTiming::SHIFT_SETTLE;
    clock.Then(routine, {{wait, false}}, [this] {
        // A booster's state lasts until its gaps have closed. It has to be Playing again before
        // Merge, because EndOfChain clears `animating` and closes the move only in that state.
        if (state == State::UseBoosterRemove01 || state == State::UseBoosterSwap02 ||
            state == State::UseBoosterDouble01)
            state = State::Playing;
        Merge();
    });
}

void ModelRun::EndOfChain() {
    // Read before Die can change the state, so a move that loses the run is still closed and
    // counted.
    const bool playing = state == State::Playing;
    bool compliment = false;
    if (playing) {
        if (mode == Gamemode::Classic && run.GetBoard().ClassicRunOver(run.Current()))
            Die();
        // The lost run's screen comes first; the compliment's request is dropped.
        compliment = complimentDue && !Over();
        complimentDue = false;
        animating = false;
        run.EndChain();
        EndMove();
    }
    if (listener != nullptr)
        listener->OnChainEnd(playing && !Over(), compliment);
}

void ModelRun::BeginMove() {
    move = MoveReport{};
    movePasses = 0;
    // Starts at minus the score, so adding the final score in EndMove leaves the gain: 120 before
    // and 150 after give -120 + 150 = 30.
    move.points = -run.Score();
}

void ModelRun::EndMove() {
    move.points += run.Score();
    move.passes = movePasses;
    // A single pass is a plain merge; it counts for the longest chain but not as a chain.
    if (movePasses >= 2)
        ++tally.chains;
    tally.longestChain = std::max(tally.longestChain, movePasses);
}

void ModelRun::Die() {
    state = State::End;
    endMicros = clock.Time().unscaledMicros;
}

// --- Time mode ---

float ModelRun::LowestNumberY() const {
    // Where the blocks' pictures stood after the last frame's tweens.
    const int64_t rendered = clock.Time().scaledMicros - clock.Time().scaledDeltaMicros;
    // Stays infinite when the board holds no filled cell other than coins, which are passed over.
    float lowest = std::numeric_limits<float>::infinity();
    const Board& board = run.GetBoard();
    for (int col = 0; col < Board::COLUMNS; ++col) {
        for (int row = 0; row < Board::ROWS; ++row) {
            const Cell& cell = board.At(col, row);
            if (!cell.filled || cell.coin)
                continue;
            float local = -(row * BoardConstant::ROW_HEIGHT);
            for (const Slide& s : slides) {
                if (s.id != cell.id)
                    continue;
                // A slide begun in the last frame has run 0 here, so its block still counts at the
                // old row. Once the slide is past its length, the block's height comes from its
                // row alone.
                const int64_t run = rendered - s.bornScaledMicros;
                if (run <= 0) {
                    local = s.from;
                } else if (run < s.lengthMicros) {
                    // As the slide's tween draws it: eased progress, the ends exact.
                    const float t = static_cast<float>(double(run) / double(s.lengthMicros));
                    const float k = engine::EaseEvaluate(engine::Ease::OutQuad, t);
                    local = k == 1
                                ? s.to
                                : (k == 0 ? s.from : engine::mathf::LerpUnclamped(s.from, s.to, k));
                }
            }
            lowest = std::min(lowest, local + holderY);
        }
    }
    return lowest;
}

void ModelRun::MoveBlocksDown() {
    // A slide has to outlast its end a little, because LowestNumberY looks one frame back; dropped
    // too early, the block would jump to its new row. One more second of game time covers that.
    std::erase_if(slides, [this](const Slide& s) {
        return clock.Time().scaledMicros - s.bornScaledMicros > s.lengthMicros + 1000000;
    });
    // The speed follows from the height before this step, while the end test below measures again
    // after it.
    const bool alert = TimeSinking::Alert(LowestNumberY());
    holderY -= TimeSinking::Step(ModelClock::FixedDeltaTime(), alert);
    if (!TimeSinking::RunOver(LowestNumberY()))
        return;
    // The end line is crossed: a blink, then the run is over.
    state = State::PrepareToEnd;
    PreviewMove();
    // The state has left Playing, so further physics steps in this frame sink nothing and the end
    // is booked once.
    clock.Then(clock.NewRoutine(), {{BoardTiming::END_BLINK, false}}, [this] { Die(); });
}

// --- diamonds ---

void ModelRun::DiamondStep() {
    // The timer stands still until the first shot and whenever the state is not Playing, as while
    // a booster is armed.
    if (state != State::Playing || !shot)
        return;
    switch (timer.Step(clock.DeltaTime())) {
        case DiamondTimer::Due::TrySpawn:
            if (run.PlaceDiamond(random, animating).Valid())
                timer.OnSpawned();
            break;
        case DiamondTimer::Due::Vanish:
            run.RemoveDiamonds();
            break;
        case DiamondTimer::Due::Nothing:
            break;
    }
}

// --- boosters ---

void ModelRun::Pay(BoosterKind kind) {
    const bool hammer = kind == BoosterKind::Hammer;
    int& stock = hammer ? freeHammers : freeSpanners;
    ++(hammer ? tally.hammers : tally.spanners);
    // A free use goes before diamonds and does not count as a paid use, so it leaves the count
    // behind the price as it was.
    if (stock > 0) {
        --stock;
        return;
    }
    const int take =
        BoosterRules::DiamondsToTake(stock, diamonds, run.BoosterPrice(kind, discount));
    diamonds -= take;
    tally.diamondsSpent = Saturating::Add(tally.diamondsSpent, take);
    // Counted after the price was read, so this use is charged by the count before it.
    run.CountPaidUse(kind);
}

void ModelRun::RemoveBlock(int id) {
    animating = true;
    state = State::UseBoosterRemove01;
    BeginMove();
    move.taken = true;
    // The hammer flies to the block and strikes (real time): the diamond is paid out,
    // then the block goes, then the use is paid and the gap closes.
    const uint64_t r = clock.NewRoutine();
    // The block is kept by id and looked up again after each wait, so no step relies on a cell
    // remembered from before. These waits run on real time and go on even at time scale 0.
    clock.Then(r, {{BoardTiming::HAMMER_FLY, true}}, [this, r, id] {
        if (run.CollectDiamond(run.GetBoard().Find(id)))
            DiamondPaidOut();
        clock.Then(r, {{BoardTiming::HAMMER_STRIKE, true}}, [this, r, id] {
            const Coord c = run.GetBoard().Find(id);
            if (c.Valid())
                run.Remove(c);
            clock.Then(r, {{BoardTiming::HAMMER_PAY, true}}, [this] {
                Pay(BoosterKind::Hammer);
                // Drops a compliment left from before the booster; a rainbow in the chain that
                // follows can ask for a new one.
                complimentDue = false;
                if (listener != nullptr)
                    listener->OnBoosterUsed(BoosterKind::Hammer);
                ShiftStep(false);
            });
        });
    });
}

void ModelRun::SwapBlocks() {
    animating = true;
    BeginMove();
    move.taken = true;
    const BoardRun::SwapPair pair =
        run.BeginSwap(run.GetBoard().Find(swapFirst), run.GetBoard().Find(swapSecond));
    // The spanner flies to each block and spins it (real time); then, in game time, the
    // values and diamonds change hands, show, and the gaps close.
    const uint64_t r = clock.NewRoutine();
    clock.Then(r,
               {{BoardTiming::SPANNER_FLY, true},
                {BoardTiming::SPANNER_SPIN, true},
                {BoardTiming::SPANNER_FLY, true},
                {BoardTiming::SPANNER_SPIN, true},
                {BoardTiming::SWAP_SETTLE, false}},
               [this, r, pair] {
                   Pay(BoosterKind::Spanner);
                   run.FinishSwap(pair);
                   // Sets the diamond timer back to 0 whichever blocks were swapped: a diamond
                   // that has lain for 25 s gets its full 30 s again.
                   timer.OnSwap();
                   clock.Then(r, {{BoardTiming::SWAP_SHOW, false}}, [this] {
                       swapFirst = swapSecond = 0;
                       complimentDue = false;
                       if (listener != nullptr)
                           listener->OnBoosterUsed(BoosterKind::Spanner);
                       ShiftStep(false);
                   });
               });
}

// --- for bots ---

MoveReport ModelRun::Shoot(int col) {
    // Waits at most 30 x 60 = 1800 frames for the board to be ready and stops early when the run
    // is over. An empty report means no shot was taken.
    for (int i = 0; i < MOVE_FRAMES && !ReadyToShoot() && !Over(); ++i)
        Frame();
    if (!ReadyToShoot())
        return {};
    const int shots = tally.shots;
    Tap(col);
    if (tally.shots == shots)
        return {};
    for (int i = 0; i < MOVE_FRAMES && !(Quiet() || Over()); ++i)
        Frame();
    return move;
}

MoveReport ModelRun::UseHammer(Coord c) {
    for (int i = 0; i < MOVE_FRAMES && !ReadyToShoot() && !Over(); ++i)
        Frame();
    // Click comes last because it runs frames and arms the hammer; when an earlier test fails, the
    // board is left as it was.
    if (!ReadyToShoot() || !run.GetBoard().At(c).filled || !Click(BoosterKind::Hammer))
        return {};
    Pick(c);
    for (int i = 0; i < MOVE_FRAMES && !Quiet(); ++i)
        Frame();
    return move;
}

MoveReport ModelRun::UseSpanner(Coord a, Coord b) {
    for (int i = 0; i < MOVE_FRAMES && !ReadyToShoot() && !Over(); ++i)
        Frame();
    const Board& board = run.GetBoard();
    // The same block twice is refused here, since the second pick would only let go of the first
    // and no swap would start.
    if (!ReadyToShoot() || a == b || !board.At(a).filled || !board.At(b).filled ||
        !Click(BoosterKind::Spanner))
        return {};
    Pick(a);
    Pick(b);
    for (int i = 0; i < MOVE_FRAMES && !Quiet(); ++i)
        Frame();
    return move;
}

bool ModelRun::Continue() {
    if (state != State::End || !run.CanRevive())
        return false;
    // Used up at once, before the waits below, during which the state is still End.
    run.SetCanRevive(false);
    // Stays up until EndOfChain, so shots are dropped until the cleared board has settled.
    animating = true;
    endMicros = -1;
    BeginMove();
    // The board goes back up to its start, then the clearing.
    if (liftTween != 0)
        clock.Cancel(liftTween);
    // Takes the place of a lift still under way, whose end would otherwise write its own height
    // into holderY.
    liftTween = clock.After(BoardTiming::CONTINUE_RISE, false, Phase::Tween, [this] {
        holderY = BoardConstant::HOLDER_START_Y;
        liftTween = 0;
    });
    const uint64_t r = clock.NewRoutine();
    clock.Then(r, {{BoardTiming::CONTINUE_CLEAR, false}}, [this, r] {
        run.RemoveForContinue();
        // Play resumes only after the clearing; until then the holder does not sink and the
        // diamond timer does not count.
        state = State::Playing;
        ShiftStep(false, r);
    });
    return true;
}

}  // namespace blendrix
