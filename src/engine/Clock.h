#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

// Source of frame timestamps in whole microseconds. Integer time keeps waits exact:
// at 60 fps the n-th frame is at round(n * 1e6 / 60), so 30 frames are exactly 0.5 s.
class Clock {
public:
    virtual ~Clock() = default;
    // Time of the frame about to run, in microseconds since the clock started.
    virtual int64_t NextFrameMicros() = 0;
};

// Deterministic clock for tests and the headless driver.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int framesPerSecond = 60);
    int64_t NextFrameMicros() override;
    // Makes the next frame last exactly `seconds` (then the steady rate resumes from there).
    void SetNextFrameDuration(double seconds);
    int FramesPerSecond() const { return fps; }

private:
    int fps;
    int64_t baseMicros = 0;
    int64_t framesSinceBase = 0;
    int64_t pendingMicros = -1;
};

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
