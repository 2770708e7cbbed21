#include "board/ModelRun.h"

#include "board/TimeSinking.h"
#include "engine/Random.h"
#include "framework/Saturating.h"

namespace blendrix {

namespace {
constexpr float FRAME = 1.0f / 60;
constexpr float PHYSICS_STEP = 0.02f;
constexpr float PAUSE_MIN = 10, PAUSE_MAX = 30;
}  // namespace

ModelRun::ModelRun(Gamemode mode, engine::Random& random) : mode(mode), random(random) {}

void ModelRun::Start() {
    run.Reset(random);
    run.HandOver(random, true);
    timer.Start(random.Range(PAUSE_MIN, PAUSE_MAX));
    holderY = BoardConstant::HOLDER_START_Y;
    shot = over = false;
}

MoveReport ModelRun::Shoot(int col) {
    MoveReport report;
    const int row = run.LandingRow(col);
    if (over || row < 0 || !run.AcceptsShot(col, row))
        return report;
    report.taken = true;
    shot = true;
    run.Launch(col, row);
    run.HandOver(random, true);
    if (run.Land().diamondBlock)
        ++report.diamonds;
    if (mode == Gamemode::Time)
        holderY = TimeSinking::Lifted(holderY, TimeSinking::LANDING_LIFT);
    Settle(report);
    return report;
}

void ModelRun::Settle(MoveReport& report) {
    const int before = run.Score();
    while (run.BeginPass()) {
        ++report.passes;
        while (const auto m = run.MergeNext()) {
            ++report.merges;
            const int won = (m->survivorDiamond ? 1 : 0) + (m->absorbedDiamond ? 1 : 0);
            if (won > 0)
                timer.OnDiamondCollected();
            report.diamonds += won;
            if (m->value == BoardConstant::RAINBOW_BLOCK)
                ++report.rainbows;
            if (mode == Gamemode::Time)
                holderY = TimeSinking::Lifted(holderY, TimeSinking::MERGE_LIFT);
            const BoosterKind kind = BoosterRules::ChargedBy(m->value);
            if (run.Charge(kind).freeUse)
                ++(kind == BoosterKind::Hammer ? report.freeHammers : report.freeSpanners);
        }
        run.EndPass();
        run.Shift();
    }
    run.EndChain();
    report.points = run.Score() - before;
    diamonds = Saturating::Add(diamonds, report.diamonds);
    freeHammers = Saturating::Add(freeHammers, report.freeHammers);
    freeSpanners = Saturating::Add(freeSpanners, report.freeSpanners);
    if (mode == Gamemode::Classic && run.GetBoard().ClassicRunOver(run.Current()))
        over = true;
}

void ModelRun::Advance(float seconds) {
    for (float left = seconds; left > 0 && !over; left -= FRAME) {
        if (shot) {
            switch (timer.Step(FRAME)) {
                case DiamondTimer::Due::TrySpawn:
                    if (run.PlaceDiamond(random, false).Valid())
                        timer.OnSpawned();
                    break;
                case DiamondTimer::Due::Vanish:
                    run.RemoveDiamonds();
                    break;
                case DiamondTimer::Due::Nothing:
                    break;
            }
        }
        for (physicsLeft += FRAME; physicsLeft >= PHYSICS_STEP && !over;
             physicsLeft -= PHYSICS_STEP)
            SinkStep(PHYSICS_STEP);
    }
}

void ModelRun::SinkStep(float fixedDelta) {
    if (mode != Gamemode::Time || run.GetBoard().BlocksOnBoard() == 0)
        return;
    const bool alert = TimeSinking::Alert(run.GetBoard().LowestNumberY(holderY));
    holderY -= TimeSinking::Step(fixedDelta, alert);
    if (TimeSinking::RunOver(run.GetBoard().LowestNumberY(holderY)))
        over = true;
}

bool ModelRun::Pay(BoosterKind kind) {
    int& stock = kind == BoosterKind::Hammer ? freeHammers : freeSpanners;
    const int price = run.BoosterPrice(kind, discount);
    if (!BoosterRules::CanPay(stock, diamonds, price))
        return false;
    if (stock > 0) {
        --stock;
        return true;
    }
    diamonds -= BoosterRules::DiamondsToTake(stock, diamonds, price);
    run.CountPaidUse(kind);
    return true;
}

MoveReport ModelRun::UseHammer(Coord c) {
    MoveReport report;
    if (over || !run.GetBoard().At(c).filled || !Pay(BoosterKind::Hammer))
        return report;
    report.taken = true;
    if (run.CollectDiamond(c)) {
        timer.OnDiamondCollected();
        ++report.diamonds;
    }
    run.Remove(c);
    run.Shift();
    Settle(report);
    return report;
}

MoveReport ModelRun::UseSpanner(Coord a, Coord b) {
    MoveReport report;
    const Board& board = run.GetBoard();
    if (over || a == b || !board.At(a).filled || !board.At(b).filled || !Pay(BoosterKind::Spanner))
        return report;
    report.taken = true;
    run.Enqueue(a);
    run.Enqueue(b);
    run.FinishSwap(run.BeginSwap(a, b));
    timer.OnSwap();
    run.Shift();
    Settle(report);
    return report;
}

bool ModelRun::Continue() {
    if (!over || !run.CanRevive())
        return false;
    run.SetCanRevive(false);
    holderY = BoardConstant::HOLDER_START_Y;
    run.RemoveForContinue();
    over = false;
    MoveReport report;
    run.Shift();
    Settle(report);
    return true;
}

}  // namespace blendrix
