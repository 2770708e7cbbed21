#pragma once

#include <functional>
#include <memory>

namespace engine {
class ChangedFrameFilter;
class Engine;
class RealClock;
class RenderBackend;
class SceneRenderer;
}  // namespace engine

namespace blendrix {

// One pass of the window's loop at a time: run a frame, draw it only when the
// picture changed, and while the app is in the background (minimised, hidden)
// run and draw nothing and let no game time pass. The platform plugs in through
// the hooks, so tests can drive it without a window.
class WindowLoop {
public:
    struct Hooks {
        std::function<void()> pumpEvents;  // hands waiting events to the engine
        std::function<bool()> quitRequested;
        std::function<void()> waitForEvent;        // blocks until an event came and was handled
        std::function<bool()> takeRedraw;          // the window lost its picture (exposed, resized)
        std::function<void(bool presented)> pace;  // holds the loop to the frame rate
        // Blocks up to `micros` or until an event came (and was handled). Unset: the
        // loop never sleeps past a frame.
        std::function<void(int64_t micros)> sleep;
    };

    // Nothing due sooner than this: the loop paces frames as usual.
    static constexpr int64_t FRAME_MICROS = 1000000 / 60;
    // The longest sleep between frames while nothing is due, so a change no part of the
    // scene announced still shows within this time.
    static constexpr int64_t MAX_SLEEP_MICROS = 500000;

    // `clock` may be null (a clock that needs no gap skipped).
    WindowLoop(engine::Engine& engine, engine::RealClock* clock, engine::RenderBackend& backend,
               Hooks hooks);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // False once the player asked to quit.
    bool Step();
    const engine::ChangedFrameFilter& frames() const { return *filter; }
    // Times the loop slept because nothing was due.
    int64_t SleepCount() const { return sleeps; }

private:
    engine::Engine& engine;
    engine::RealClock* clock;
    std::unique_ptr<engine::SceneRenderer> renderer;
    std::unique_ptr<engine::ChangedFrameFilter> filter;
    Hooks hooks;
    bool wasInBackground = false;
    int64_t sleeps = 0;
};

}  // namespace blendrix
