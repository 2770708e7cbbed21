/*
 * Plays tweens and callbacks as steps on one timeline counted in microseconds. While it is being
 * built, an addition takes its place from the loop length, the last start or a given time, and the
 * length grows to fit. OnStart then collects the times where something begins or ends as `marks`.
 * RenderLoop turns loop progress into a time and moves `cursor` there: forwards from mark to mark,
 * so steps run in timeline order, or backwards in one jump. A step's phase tells whether it is
 * waiting, running or done, and rewinding sets it back to waiting.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence::Sequence() : Tween(0) {
    // Offsets mean seconds: a callback appended after 0.5 s fires at 0.5 s.
    ease_ = Ease::Linear;
}

Sequence::~Sequence() = default;

Tween* Sequence::Nested(size_t index) const {
    return index < steps.size() ? steps[index].tween.get() : nullptr;
}

// Refusing additions after the start keeps the steps in line with `marks`, which are built in
// OnStart. The first reason that applies is the one logged.
bool Sequence::CanAdd(const char* what) const {
    const char* refusal = nullptr;
    if (started_)
        refusal = "the sequence has already started";
    else if (parent_ != nullptr)
        refusal = "the sequence is inside another sequence";
    else if (!IsActive())
        refusal = "the sequence has ended";
    if (refusal == nullptr)
        return true;
    Log::Warning(std::string("tween: ") + what + " not added: " + refusal);
    return false;
}

void Sequence::Extend(int64_t end) {
    if (end > LoopMicros())
        SetLoopMicros(end);
}

Sequence& Sequence::Place(int64_t at, Tween& tween) {
    if (!CanAdd("tween"))
        return *this;
    if (&tween == this || tween.parent_ != nullptr || tween.started_ || !tween.IsActive() ||
        manager_ == nullptr || tween.manager_ != manager_) {
        Log::Warning("tween: only a fresh tween of the same scene goes into a sequence");
        return *this;
    }
    // Ownership passes from the manager to this sequence; on a null result the sequence stays as
    // it was.
    std::unique_ptr<Tween> owned = manager_->Release(tween);
    if (!owned) {
        Log::Warning("tween: tween not found in its manager");
        return *this;
    }
    if (owned->loops_ < 0) {
        Log::Warning("tween: an endless tween plays once inside a sequence");
        owned->loops_ = 1;
    }
    owned->parent_ = this;
    Extend(at + owned->TotalMicros());
    steps.push_back(Step{at, std::move(owned), nullptr, Phase::Waiting});
    lastStart = at;
    return *this;
}

Sequence& Sequence::Append(Tween& tween) {
    return Place(LoopMicros(), tween);
}

// Append A (1 s), Join B (2 s), Append C: A and B start at 0, and C at 2 s, the end of the longer
// one.
Sequence& Sequence::Join(Tween& tween) {
    return Place(lastStart, tween);
}

Sequence& Sequence::Insert(float atSeconds, Tween& tween) {
    return Place(ToMicros(atSeconds), tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (CanAdd("interval")) {
        // A Join after the interval starts together with it, not after it.
        lastStart = LoopMicros();
        Extend(LoopMicros() + ToMicros(seconds));
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!CanAdd("interval"))
        return *this;
    const int64_t shift = ToMicros(seconds);
    // With 0.5 s put in front, steps at 0 and 1 s move to 0.5 and 1.5 s; `lastStart` moves along
    // so that a later Join still lines up.
    for (Step& s : steps)
        s.at += shift;
    lastStart += shift;
    SetLoopMicros(LoopMicros() + shift);
    return *this;
}

void Sequence::AddCallback(int64_t at, std::function<void()> callback) {
    if (!CanAdd("callback"))
        return;
    steps.push_back(Step{at, nullptr, std::move(callback), Phase::Waiting});
    Extend(at);
    lastStart = at;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    AddCallback(LoopMicros(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    AddCallback(ToMicros(atSeconds), std::move(callback));
    return *this;
}

void Sequence::OnStart() {
    marks.clear();
    marks.reserve(steps.size() * 3 + 1);
    for (const Step& s : steps) {
        marks.push_back(s.at);
        if (s.tween) {
            if (s.tween->DelayMicros() > 0)
                marks.push_back(s.at + s.tween->DelayMicros());
            // Read again: a step's delay or loops may have been set after it was added.
            if (s.tween->loops_ < 0)
                s.tween->loops_ = 1;
            const int64_t end = s.at + s.tween->TotalMicros();
            marks.push_back(end);
            Extend(end);
        }
    }
    marks.push_back(LoopMicros());
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
}

// Going from loop 0 to loop 2 in one frame finishes 0, plays all of 1 and then moves to `frac` of
// 2.
void Sequence::RenderLoop(int64_t loop, double frac) {
    // A frame may run through several loops: each one is played out to its end.
    while (loopIndex < loop) {
        if (loopIndex >= 0) {
            const bool wasBackward = loopType_ == LoopType::Yoyo && loopIndex % 2 == 1;
            MoveTo(wasBackward ? 0 : LoopMicros());
            if (Interrupted())
                return;
        }
        ++loopIndex;
        BeginLoop(loopIndex);
    }
    const bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    const double t = backward ? 1.0 - frac : frac;
    // Linear stays in double: a float holds 24 significant bits, too few for single microseconds
    // in a loop longer than about 16 s.
    const double eased =
        ease_ == Ease::Linear ? t : EaseEvaluate(ease_, static_cast<float>(t), overshoot_);
    const int64_t length = LoopMicros();
    // Back and elastic curves leave 0..1, but the steps lie within the loop, so the time is
    // clamped to it.
    MoveTo(std::clamp<int64_t>(std::llround(eased * double(length)), 0, length));
}

void Sequence::BeginLoop(int64_t loop) {
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1)
        return;  // plays back from where the last loop ended
    if (loop > 0) {
        // Last step first: if several steps put back the same value, the earliest one writes last
        // and its start value stays.
        for (size_t i = steps.size(); i-- > 0;) {
            if (steps[i].tween && !steps[i].tween->killed_)
                steps[i].tween->Rewind();
        }
    }
    for (Step& s : steps)
        s.phase = Phase::Waiting;
    // Before 0, so that a move to 0 still counts as forward and runs the steps placed at 0.
    cursor = -1;
}

void Sequence::Rewind() {
    for (size_t i = steps.size(); i-- > 0;) {
        if (steps[i].tween && !steps[i].tween->killed_)
            steps[i].tween->Rewind();
        steps[i].phase = Phase::Waiting;
    }
    loopIndex = -1;
    cursor = -1;
    positionMicros_ = 0;
    finished_ = false;
}

// How long nothing will change from the cursor on, or 0 when that cannot be told. With marks at 1
// and 3 s, only an interval between them and the cursor at 1.5 s, the answer is 1.5 s.
int64_t Sequence::BodyQuietMicros() const {
    // Only a linear loop played forward maps its own time straight onto the steps.
    if (ease_ != Ease::Linear || loopType_ == LoopType::Yoyo || cursor < 0)
        return 0;
    for (const Step& s : steps) {
        if (s.phase == Phase::Running && s.tween && cursor - s.at >= s.tween->DelayMicros())
            return 0;  // a step is playing
    }
    // Between two marks nothing starts, leaves its delay or ends: an interval.
    const auto next = std::upper_bound(marks.begin(), marks.end(), cursor);
    return next == marks.end() ? 0 : *next - cursor;
}

void Sequence::MoveTo(int64_t time) {
    if (time > cursor)
        PlayForward(time);
    else if (time < cursor)
        PlayBackward(time);
}

// Going from 0.5 to 2.5 s with marks at 1 and 2 s, it stops at 1, 2 and 2.5 s, so a long frame
// does not jump over a step's start or end.
void Sequence::PlayForward(int64_t time) {
    while (cursor < time && !Interrupted()) {
        const auto next = std::upper_bound(marks.begin(), marks.end(), cursor);
        const int64_t stop = next == marks.end() ? time : std::min(*next, time);
        if (!ReachForward(stop))
            return;
    }
}

bool Sequence::ReachForward(int64_t time) {
    cursor = time;
    const auto play = [&](Step& s) {
        Tween& t = *s.tween;
        if (!t.killed_)
            t.Goto(time - s.at, Silent());
        if (t.finished_ || t.killed_)
            s.phase = Phase::Done;
    };
    // Steps already playing go first, so what ends now ends before anything new starts
    // (and a tween starting now reads the value the previous one left).
    for (Step& s : steps) {
        if (s.phase != Phase::Running)
            continue;
        play(s);
        if (Interrupted())
            return false;
    }
    for (Step& s : steps) {
        if (s.phase != Phase::Waiting || s.at > time)
            continue;
        if (s.tween) {
            s.phase = Phase::Running;
            play(s);
        } else {
            // Marked before the call, so the step already counts as done while its callback runs.
            s.phase = Phase::Done;
            if (!Silent() && s.callback)
                s.callback();
        }
        if (Interrupted())
            return false;
    }
    return true;
}

void Sequence::PlayBackward(int64_t time) {
    // Played backwards (Yoyo) the steps only show their values; callbacks stay silent.
    cursor = time;
    // Last step first, so where two steps animate one value, the earlier one writes last and its
    // value is the one seen.
    for (size_t i = steps.size(); i-- > 0;) {
        Step& s = steps[i];
        if (s.phase == Phase::Waiting)
            continue;
        // The local time is held at the end of the delay, so a tween moved back past its start
        // stays at its beginning: placed at 1 s with no delay, at time 0.4 s it gets max(-0.6, 0)
        // = 0.
        if (s.tween && !s.tween->killed_ && s.tween->started_)
            s.tween->Goto(std::max(time - s.at, s.tween->DelayMicros()), true);
        if (s.at > time)
            s.phase = Phase::Waiting;
        else if (s.tween)
            s.phase = s.tween->finished_ || s.tween->killed_ ? Phase::Done : Phase::Running;
        if (Dead())
            return;
    }
}

}  // namespace engine
