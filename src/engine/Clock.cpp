/*
 * Produces frame times by counting frames from a base, so rounding errors do not add up.
 */
#include "engine/Clock.h"

#include <cmath>

namespace engine {

ManualClock::ManualClock(int framesPerSecond) : fps(framesPerSecond > 0 ? framesPerSecond : 60) {}

int64_t ManualClock::NextFrameMicros() {
    if (pendingMicros >= 0) {
        // At 60 fps, a 0.5 s frame after frame 1 (16667) moves the base to 516667; the next frame
        // is at 533334.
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

}  // namespace engine
