/*
 * Turns a position in whole microseconds into what a tween shows and which callbacks it fires.
 * Goto is the entry for each step: GotoBody records the position, waits out the delay, reads the
 * start value once, then picks the loop and the fraction within it for RenderLoop, which eases and
 * calls Apply. Finish marks the end and fires the callbacks. Since a callback may kill or complete
 * its own tween, the code checks Dead() after running outside code, and a completion asked for in
 * mid-step waits until the outermost Goto unwinds.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Calls a stored callback so that the callback may replace it (or its tween's other
// settings) while it runs; without a replacement it is put back for the next loop.
void Fire(std::function<void()>& slot) {
    if (!slot)
        return;
    // The callable runs from this local, so assigning a new one to the slot cannot destroy the one
    // still executing.
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    fn();
    if (!slot)
        slot = std::move(fn);
}
}  // namespace

Tween::Tween(float durationSeconds) : durationMicros_(ToMicros(durationSeconds)) {}

Tween::~Tween() {
    if (manager_ != nullptr)
        manager_->Forget(*this);
}

int64_t Tween::ToMicros(float seconds) {
    // Written as a negated test so that NaN, for which each comparison is false, also gives 0.
    if (!(seconds > 0))
        return 0;
    constexpr double LONGEST = 1e7;  // seconds; keeps sums of times far from overflow
    return std::llround(std::min(double(seconds), LONGEST) * 1e6);
}

Tween& Tween::SetDelay(float seconds) {
    delayMicros_ = ToMicros(seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    ease_ = ease;
    overshoot_ = std::isfinite(overshoot) ? overshoot : EASE_DEFAULT_OVERSHOOT;
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    realTime_ = realTime;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == -1 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    // The index is keyed by the current target, so the entry must go before the field changes;
    // otherwise the old key would keep a pointer that the destructor no longer finds.
    if (manager_ != nullptr)
        manager_->Unindex(*this);
    target_ = target;
    if (manager_ != nullptr)
        manager_->Index(*this);
    return *this;
}

Tween& Tween::SetLink(const GameObject* object) {
    if (manager_ != nullptr)
        manager_->Unindex(*this);
    object_ = object;
    if (manager_ != nullptr)
        manager_->Index(*this);
    return *this;
}

float Tween::Duration() const {
    return static_cast<float>(double(durationMicros_) * 1e-6);
}

bool Tween::IsActive() const {
    if (killed_)
        return false;
    // A nested tween's own finished_ is ignored here, because its sequence may still play it
    // again.
    if (parent_ != nullptr)
        return static_cast<const Tween*>(parent_)->IsActive();
    return !finished_;
}

int64_t Tween::QuietMicros() const {
    if (onUpdate_)
        return 0;  // its callback wants every frame
    if (positionMicros_ < delayMicros_)
        return delayMicros_ - positionMicros_;
    return BodyQuietMicros();
}

bool Tween::Dead() const {
    return killed_ || (parent_ != nullptr && static_cast<const Tween*>(parent_)->Dead());
}

void Tween::Kill(bool complete) {
    if (complete) {
        Complete();
        return;
    }
    killed_ = true;
}

void Tween::Complete() {
    if (!IsActive() || completing_)
        return;
    if (busy_ > 0) {
        // Inside one of its own callbacks: the running step finishes the job.
        completeRequested_ = true;
        return;
    }
    CompleteNow();
}

int64_t Tween::LoopsMicros() const {
    // Tested before the endless case, so a zero-length tween ends at once even with -1 loops, and
    // GotoBody never divides by zero.
    if (durationMicros_ <= 0)
        return 0;
    if (loops_ < 0 || loops_ > INT64_MAX / durationMicros_)
        return INT64_MAX;
    return durationMicros_ * loops_;
}

int64_t Tween::TotalMicros() const {
    const int64_t loops = LoopsMicros();
    return loops == INT64_MAX ? INT64_MAX : delayMicros_ + loops;
}

int64_t Tween::LastLoop() const {
    if (durationMicros_ <= 0)
        return 0;
    if (LoopsMicros() != INT64_MAX)
        return loops_ - 1;
    // An endless tween uses the loop it is in: 2.5 s past the delay with 1 s loops gives 2. The
    // max covers a position still inside the delay.
    return std::max<int64_t>(0, (positionMicros_ - delayMicros_) / durationMicros_);
}

void Tween::FireUpdate() {
    if (!silent_)
        Fire(onUpdate_);
}

void Tween::RenderLoop(int64_t loop, double frac) {
    const bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    // Loop 1 of a Yoyo at frac 0.25 shows 0.75, so a Yoyo with two loops ends on its start value.
    const float t = static_cast<float>(backward ? 1.0 - frac : frac);
    Apply(EaseEvaluate(ease_, t, overshoot_), loopType_ == LoopType::Incremental ? loop : 0);
}

void Tween::Rewind() {
    // Before OnStart there is no start value to show. started_ stays set, so replaying does not
    // read it again.
    if (started_) {
        const bool wasSilent = silent_;
        silent_ = true;
        RenderLoop(0, 0.0);
        silent_ = wasSilent;
    }
    positionMicros_ = 0;
    finished_ = false;
}

void Tween::Goto(int64_t position, bool silent) {
    const bool wasSilent = silent_;
    silent_ = silent;
    ++busy_;
    GotoBody(position);
    --busy_;
    silent_ = wasSilent;
    if (busy_ == 0 && completeRequested_) {
        completeRequested_ = false;
        if (IsActive())
            CompleteNow();
    }
}

void Tween::GotoBody(int64_t position) {
    positionMicros_ = position;
    if (position < delayMicros_)
        return;
    if (!started_) {
        started_ = true;
        OnStart();
        if (Dead())
            return;
    }
    const int64_t local = position - delayMicros_;
    // A step past the end is cut to the end: with two 0.5 s loops, 1.2 s shows loop 1 at 1.0.
    if (local >= LoopsMicros()) {
        RenderLoop(LastLoop(), 1.0);
        if (!Dead())
            Finish();
        return;
    }
    finished_ = false;
    // With 400000 per loop, a local time of 1000000 gives loop 2 and a fraction of 0.5.
    const int64_t loop = local / durationMicros_;
    RenderLoop(loop, double(local - loop * durationMicros_) / double(durationMicros_));
    if (!Dead())
        FireUpdate();
}

void Tween::Finish() {
    if (finished_)
        return;
    if (silent_) {
        finished_ = true;
        return;
    }
    FireUpdate();
    if (Dead())
        return;
    finished_ = true;  // before the callback: Complete() or Kill() from inside it change nothing
    Fire(onComplete_);
}

void Tween::CompleteNow() {
    completing_ = true;
    ++busy_;
    // Completing during the delay still has to read the start value before the end state is
    // rendered.
    if (!started_) {
        started_ = true;
        OnStart();
    }
    if (!Dead())
        RenderLoop(LastLoop(), 1.0);
    if (!Dead())
        Finish();
    --busy_;
    completing_ = false;
    completeRequested_ = false;
    if (parent_ != nullptr)
        killed_ = true;  // done with: its sequence skips it from now on
}

}  // namespace engine
