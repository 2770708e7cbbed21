/*
 * Builds a running time in microseconds from steady-clock differences, each limited so that it
 * never goes backwards or jumps past the allowance.
 */
#include "engine/RealClock.h"

#include <utility>

namespace engine {

RealClock::RealClock() : RealClock([] { return std::chrono::steady_clock::now(); }) {}

RealClock::RealClock(Now nowSource) : source(std::move(nowSource)), last(source()) {}

void RealClock::SkipGap() {
    last = source();
}

void RealClock::AllowGap(int64_t micros) {
    // A sleep of 1000000 allows 1250000.
    allowedMicros = micros > 0 ? micros + MAX_FRAME_MICROS : MAX_FRAME_MICROS;
}

int64_t RealClock::NextFrameMicros() {
    const auto t = source();
    int64_t dt = std::chrono::duration_cast<std::chrono::microseconds>(t - last).count();
    last = t;
    if (dt > allowedMicros)
        dt = allowedMicros;
    // The larger allowance covers one frame only.
    allowedMicros = MAX_FRAME_MICROS;
    if (dt < 0)
        dt = 0;
    now += dt;
    return now;
}

}  // namespace engine
