/*
 * Produces frame times either from a frame count at a fixed rate or from measured time with a
 * limit on long gaps.
 */
#include "engine/Clock.h"

#include <cmath>

namespace engine {

ManualClock::ManualClock(int framesPerSecond) : fps(framesPerSecond > 0 ? framesPerSecond : 60) {}

int64_t ManualClock::NextFrameMicros() {
    if (pendingMicros >= 0) {
        // Computed from the base, so rounding does not add up: at 60 fps frame 1 is at 16667 and
        // frame 30 at exactly 500000.
        const int64_t last = baseMicros + (framesSinceBase * 1000000 + fps / 2) / fps;
        baseMicros = last + pendingMicros;
        framesSinceBase = 0;
        pendingMicros = -1;
        return baseMicros;
    }
    ++framesSinceBase;
    return baseMicros + (framesSinceBase * 1000000 + fps / 2) / fps;
}

void ManualClock::SetNextFrameDuration(double seconds) {
    pendingMicros = seconds > 0 ? static_cast<int64_t>(std::llround(seconds * 1e6)) : 0;
}

RealClock::RealClock() : RealClock([] { return std::chrono::steady_clock::now(); }) {}

// The source is declared before the last time in the class, so it is ready when called here.
RealClock::RealClock(Now nowSource) : source(std::move(nowSource)), last(source()) {}

void RealClock::SkipGap() {
    last = source();
}

void RealClock::AllowGap(int64_t micros) {
    // Sleeping 1000000 allows 1250000 for the next frame only; NextFrameMicros then restores the
    // normal limit.
    allowedMicros = micros > 0 ? micros + MAX_FRAME_MICROS : MAX_FRAME_MICROS;
}

int64_t RealClock::NextFrameMicros() {
    const auto t = source();
    int64_t dt = std::chrono::duration_cast<std::chrono::microseconds>(t - last).count();
    last = t;
    if (dt > allowedMicros)
        dt = allowedMicros;
    allowedMicros = MAX_FRAME_MICROS;
    if (dt < 0)
        dt = 0;
    now += dt;
    return now;
}

}  // namespace engine
