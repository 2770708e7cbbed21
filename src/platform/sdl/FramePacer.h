#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Holds the loop to a steady rate when presenting does not (no vsync, or no
// display). Platform code: it reads the real performance counter.
class FramePacer {
public:
    using Now = std::function<uint64_t()>;
    using SleepUntil = std::function<void(uint64_t tick)>;

    explicit FramePacer(int framesPerSecond = 60);
    // A counter of `ticksPerSecond` and a sleeper of your own (tests).
    FramePacer(int framesPerSecond, uint64_t ticksPerSecond, Now now, SleepUntil sleepUntil);

    // Call once per frame, after presenting: returns at the next frame's start.
    void Wait();
    void SetFrameRate(int framesPerSecond);
    // The loop slept on its own and a frame starts now: the beat starts afresh from here,
    // so the next Wait still holds that frame to its full length.
    void Restart();

private:
    uint64_t Deadline() const;

    int fps;
    uint64_t frequency;
    Now now;
    SleepUntil sleepUntil;
    bool started = false;
    uint64_t base = 0;
    uint64_t frames = 0;
};

}  // namespace engine
