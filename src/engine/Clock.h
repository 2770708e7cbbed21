#pragma once

#include <cstdint>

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

}  // namespace engine
