#include "sim/SimPlayer.h"

#include <cmath>

#include "data/Wallet.h"
#include "framework/Saturating.h"
#include "platform/AdSettings.h"
#include "screens/StateManager.h"
#include "screens/compliment/Compliment.h"
#include "sim/AdTally.h"

namespace blendrix {

namespace {
constexpr int FPS = 60;
// After the end: until nothing moves, and a moment more.
constexpr int SETTLE_FRAMES = 60;
constexpr int MAX_SETTLE_FRAMES = 60 * FPS;

}  // namespace

SimRules::SimRules() : diamonds(Wallet::START_BALANCE) {}

SimPlayer::SimPlayer(const SimRules& r, const SimRemote& values, BotKind kind, uint64_t seed)
    : rules(r),
      remote(values),
      random(seed),
      model(r.mode, random),
      bot(Bot::Make(kind, seed, r.boosters)) {
    record.bot = kind;
    record.mode = r.mode;
    record.seed = seed;
    std::vector<float> cooldowns{remote.fields.adBreakCooldownTime};
    cooldowns.insert(cooldowns.end(), rules.cooldowns.begin(), rules.cooldowns.end());
    ads = std::make_unique<AdTally>(remote.fields, cooldowns);
    model.diamonds = rules.diamonds;
    model.discount = remote.fields.boosterDiscountPercent;
    model.SetListener(this);
}

SimPlayer::~SimPlayer() = default;

void SimPlayer::OnFrame(float unscaledDelta) {
    ads->OnFrame(unscaledDelta);
}

void SimPlayer::OnChainEnd(bool playing, bool complimentDue) {
    ads->OnChainEnd(playing, complimentDue);
    if (!complimentDue)
        return;
    // The compliment opens at once: its draws, and the board frozen behind it.
    reward = Compliment::DrawReward(random, Compliment::REWARD_RANGE);
    praise = Compliment::NextPraise(random, praise);
    model.Clock().SetTimeScale(0);
    model.SetOnScreen(false);
    claimFrame = model.Clock().FrameCount() + CLAIM_FRAMES;
    ++record.compliments;
}

void SimPlayer::OnBoosterUsed(BoosterKind) {
    ads->OnBoosterUsed();
}

void SimPlayer::Wait(int frames) {
    model.Wait(frames);
    pendingFrames += frames;
}

void SimPlayer::Command(const std::string& line) {
    if (script == nullptr)
        return;
    if (pendingFrames > 0) {
        // Whole frames: the driver rounds seconds x 60 back to them.
        *script += "wait " + std::to_string(pendingFrames / double(FPS)) + "\n";
        pendingFrames = 0;
    }
    *script += line + "\n";
}

void SimPlayer::Claim() {
    claimFrame = -1;
    Command("click OnOKClick");
    model.Frame();
    model.Frame([this] {
        // The plain reward, the interstitial on the way out, and back to the board: the
        // screen waits, then the board plays again once the switch is over.
        model.diamonds = Saturating::Add(model.diamonds, reward);
        record.complimentDiamonds += reward;
        ++record.interstitials;
        ads->RestartClock();
        ModelClock& clock = model.Clock();
        const uint64_t r = clock.NewRoutine();
        clock.Then(r, {{Compliment::CLAIM_DELAY, true}, {Compliment::LEAVE_DELAY, true}},
                   [this, r] {
                       model.Clock().SetTimeScale(1);
                       model.Clock().Then(r, {{StateManager::SWITCH_SECONDS, true}},
                                          [this] { model.SetOnScreen(true); });
                   });
    });
}

void SimPlayer::Do(const BotMove& move) {
    const int64_t frame = model.Clock().FrameCount();
    switch (move.kind) {
        case BotMove::Kind::Shoot:
            Command("tap " + std::to_string(move.col));
            model.Tap(move.col);
            nextShotFrame = frame + std::lround(FPS / std::max(rules.shotsPerSecond, 0.01f));
            return;
        case BotMove::Kind::Hammer:
        case BotMove::Kind::Spanner: {
            const bool hammer = move.kind == BotMove::Kind::Hammer;
            const BoosterKind kind = hammer ? BoosterKind::Hammer : BoosterKind::Spanner;
            // A booster the player cannot pay for opens the shop: never tapped here.
            if (!BoosterRules::CanPay(hammer ? model.freeHammers : model.freeSpanners,
                                      model.diamonds,
                                      model.Run().BoosterPrice(kind, model.discount))) {
                Wait(1);
                return;
            }
            Command(hammer ? "click OnHammerClicked" : "click OnSpannerClicked");
            model.Click(kind);
            Wait(PICK_FRAMES);
            Command("pick " + std::to_string(move.a.col) + " " + std::to_string(move.a.row));
            model.Pick(move.a);
            if (!hammer) {
                Wait(SECOND_PICK_FRAMES);
                Command("pick " + std::to_string(move.b.col) + " " + std::to_string(move.b.row));
                model.Pick(move.b);
            }
            return;
        }
        case BotMove::Kind::Wait:
            Wait(1);
            return;
    }
}

void SimPlayer::TakeContinue() {
    // The second chance comes through the continue screen and a video: the replay stops
    // before it.
    if (script != nullptr) {
        Command("# the run continued here after a rewarded video; the replay ends at the loss");
        script = nullptr;
    }
    // The continue screen and the video take a while: the board is long still by then.
    for (int i = 0; i < MAX_SETTLE_FRAMES && !model.Idle(); ++i)
        Wait(1);
    // The rewarded video: as long as the local ad network plays one.
    Wait(static_cast<int>(std::lround(AdSettings{}.length * FPS)));
    record.continued = true;
    if (remote.fields.resetAdbreakTimeAfterRewarded == 1)
        ads->RestartClock();
    model.Continue();
    for (int i = 0; i < MAX_SETTLE_FRAMES && model.Over(); ++i)
        Wait(1);
}

RunRecord SimPlayer::Play(std::string* commands) {
    script = commands;
    model.Start();  // the driver runs the launch's first frame before any command
    Command("tap 0");
    model.Tap(0);
    const int64_t limit = static_cast<int64_t>(rules.maxMinutes * 60 * FPS);
    bool offerSeen = false;
    while (true) {
        if (model.PlayState() == State::PrepareToEnd) {
            Wait(1);
            continue;
        }
        if (model.Over()) {
            if (!offerSeen) {
                offerSeen = true;
                record.continueOffered = model.Run().CanRevive();
            }
            if (rules.takeContinue && model.Run().CanRevive()) {
                TakeContinue();
                continue;
            }
            break;
        }
        if (model.Clock().FrameCount() > limit) {
            record.capped = true;
            break;
        }
        if (claimFrame >= 0) {
            if (model.Clock().FrameCount() < claimFrame)
                Wait(1);
            else
                Claim();
            continue;
        }
        if (!model.ReadyToShoot() || model.Clock().FrameCount() < nextShotFrame) {
            Wait(1);
            continue;
        }
        Do(bot->Choose(model));
    }
    // The end: the last chain (Time mode's goes on past the line) and a moment more.
    for (int i = 0; i < MAX_SETTLE_FRAMES && !model.Idle(); ++i)
        Wait(1);
    Wait(SETTLE_FRAMES);
    if (script != nullptr && pendingFrames > 0)
        Command("# the run is over");

    record.score = model.Run().Score();
    record.tally = model.Tally();
    record.seconds = model.RunSeconds();
    record.adBreaks = ads->AdBreaks(0);
    record.interstitials += record.adBreaks + 1;  // and the game-over screen's replay
    for (size_t i = 1; i < ads->Count(); ++i)
        record.adBreaksAt.push_back(ads->AdBreaks(i));
    return record;
}

}  // namespace blendrix
