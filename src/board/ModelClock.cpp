/*
 * Keeps the frame's time and runs steps when their waits are over. After files a step with its end
 * time in `pending`, Then files a list of waits one at a time, and RunDue takes out what has ended
 * and runs it in order. BeginFrame has to come first in a frame, since the others read the time it
 * sets.
 */
#include "board/ModelClock.h"

#include <algorithm>
#include <iterator>

namespace blendrix {

ModelClock::ModelClock(int framesPerSecond) : clock(framesPerSecond) {}

void ModelClock::BeginFrame() {
    const int64_t now = clock.NextFrameMicros();
    time.timeScale = timeScale;
    time.Advance(now - lastFrameMicros);
    lastFrameMicros = now;
}

bool ModelClock::TakeFixedStep() {
    if (time.fixedAccumulatorMicros < engine::TimeState::FIXED_STEP_MICROS)
        return false;
    time.fixedAccumulatorMicros -= engine::TimeState::FIXED_STEP_MICROS;
    return true;
}

uint64_t ModelClock::After(float seconds, bool realTime, Phase phase, Step step, uint64_t routine) {
    const int64_t base = realTime ? time.unscaledMicros : time.scaledMicros;
    // As the engine counts a wait and a tween's length: whole microseconds, rounded.
    const int64_t length = seconds > 0 ? engine::SecondsToMicros(seconds) : 0;
    const uint64_t id = ++lastId;
    int64_t& soonest = realTime ? soonestReal : soonestScaled;
    soonest = std::min(soonest, base + length);
    pending.push_back({id, routine != 0 ? routine : ++lastOrder, phase, realTime, base + length,
                       time.frameCount, std::move(step)});
    return id;
}

void ModelClock::Then(uint64_t routine, std::vector<Wait> waits, Step step) {
    if (waits.empty()) {
        step();
        return;
    }
    const Wait first = waits.front();
    waits.erase(waits.begin());
    // Each wait is filed when the one before it ends, so it counts from that frame: even two waits
    // of 0 s take two frames.
    After(
        first.seconds, first.realTime, Phase::Routine,
        [this, routine, rest = std::move(waits), last = std::move(step)]() mutable {
            Then(routine, std::move(rest), std::move(last));
        },
        routine);
}

void ModelClock::Cancel(uint64_t id) {
    std::erase_if(pending, [id](const Pending& p) { return p.id == id; });
    // A step can cancel another one due in the same RunDue. Its entry is emptied, not erased,
    // because RunDue is walking the list by index.
    for (Pending& d : due) {
        if (d.id == id)
            d.step = nullptr;
    }
}

void ModelClock::RunDue(Phase phase) {
    // A cancelled step can leave these times too early, which costs a scan but never skips a step.
    if (time.scaledMicros < soonestScaled && time.unscaledMicros < soonestReal)
        return;
    due.clear();
    auto isDue = [&](const Pending& p) {
        if (p.phase != phase || p.bornFrame >= time.frameCount)
            return false;
        return (p.realTime ? time.unscaledMicros : time.scaledMicros) >= p.untilMicros;
    };
    auto firstDue = std::stable_partition(pending.begin(), pending.end(),
                                          [&](const Pending& p) { return !isDue(p); });
    if (firstDue != pending.end()) {
        std::move(firstDue, pending.end(), std::back_inserter(due));
        pending.erase(firstDue, pending.end());
    }
    // Worked out again before any step runs, so that a step which calls After lowers the fresh
    // values.
    soonestScaled = soonestReal = INT64_MAX;
    for (const Pending& p : pending) {
        int64_t& soonest = p.realTime ? soonestReal : soonestScaled;
        soonest = std::min(soonest, p.untilMicros);
    }
    if (due.empty())
        return;
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.order < b.order; });
    for (size_t i = 0; i < due.size(); ++i) {
        // Moved out first, so a step that cancels its own id does not destroy the function it is
        // running in.
        Step step = std::move(due[i].step);
        due[i].step = nullptr;
        if (step)
            step();
    }
    due.clear();
}

}  // namespace blendrix
