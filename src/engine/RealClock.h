#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/Clock.h"

namespace engine {

// Wall clock for the window. A stall (window drag, breakpoint) is clamped so the
// game does not jump ahead by seconds.
class RealClock final : public Clock {
public:
    static constexpr int64_t MAX_FRAME_MICROS = 250000;
    using Now = std::function<std::chrono::steady_clock::time_point()>;
    RealClock();
    // A time source of your own (tests).
    explicit RealClock(Now now);
    int64_t NextFrameMicros() override;
    // The time since the last frame does not count (the window was minimised):
    // the next frame starts from here.
    void SkipGap();
    // The loop is about to sleep up to `micros` on purpose (nothing moves): that time
    // counts in full, beyond the stall limit, for the next frame.
    void AllowGap(int64_t micros);

private:
    Now source;
    std::chrono::steady_clock::time_point last;
    int64_t now = 0;
    int64_t allowedMicros = MAX_FRAME_MICROS;
};

}  // namespace engine
