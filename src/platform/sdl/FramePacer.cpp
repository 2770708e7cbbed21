#include "platform/sdl/FramePacer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {

constexpr int MIN_FPS = 1;
constexpr int MAX_FPS = 1000;

void SdlSleepUntil(uint64_t tick) {
    const uint64_t t = SDL_GetPerformanceCounter();
    if (t >= tick)
        return;
    // One sleep to the deadline: the system's timers wake within a few tens of
    // microseconds of it. Yielding through the last millisecond instead, as SDL_Delay's
    // coarseness once asked for, woke the thread hundreds of times a frame.
    const double seconds =
        static_cast<double>(tick - t) / static_cast<double>(SDL_GetPerformanceFrequency());
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

FramePacer::FramePacer(int framesPerSecond)
    : FramePacer(
          framesPerSecond, SDL_GetPerformanceFrequency(),
          [] { return SDL_GetPerformanceCounter(); }, SdlSleepUntil) {}

FramePacer::FramePacer(int framesPerSecond, uint64_t ticksPerSecond, Now now, SleepUntil sleepUntil)
    : fps(std::clamp(framesPerSecond, MIN_FPS, MAX_FPS)),
      frequency(std::max<uint64_t>(ticksPerSecond, 1)),
      now(std::move(now)),
      sleepUntil(std::move(sleepUntil)) {}

void FramePacer::SetFrameRate(int framesPerSecond) {
    const int clamped = std::clamp(framesPerSecond, MIN_FPS, MAX_FPS);
    if (clamped == fps)
        return;
    fps = clamped;
    started = false;
}

void FramePacer::Restart() {
    started = true;
    base = now();
    frames = 1;
}

uint64_t FramePacer::Deadline() const {
    // From a fixed base, so the rounding of one frame never adds up over many.
    return base + frames * frequency / static_cast<uint64_t>(fps);
}

void FramePacer::Wait() {
    const uint64_t t = now();
    if (!started) {
        started = true;
        base = t;
        frames = 1;
        return;
    }
    const uint64_t deadline = Deadline();
    if (t < deadline) {
        sleepUntil(deadline);
        ++frames;
        return;
    }
    // More than a whole frame late (a stall): start over from now instead of
    // racing through frames to catch up.
    if (t - deadline >= frequency / static_cast<uint64_t>(fps)) {
        base = t;
        frames = 1;
        return;
    }
    ++frames;
}

}  // namespace engine
