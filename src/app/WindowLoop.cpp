/*
 * Each Step handles events, checks for quitting, then either waits in the background or runs a
 * frame and naps or paces. An unset hook simply skips its part.
 */
#include "app/WindowLoop.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/RealClock.h"
#include "engine/render/ChangedFrameFilter.h"
#include "engine/render/SceneRenderer.h"

namespace blendrix {

WindowLoop::WindowLoop(engine::Engine& e, engine::RealClock* c, engine::RenderBackend& backend,
                       Hooks h)
    : engine(e),
      clock(c),
      renderer(std::make_unique<engine::SceneRenderer>()),
      filter(std::make_unique<engine::ChangedFrameFilter>(backend)),
      hooks(std::move(h)) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// forward-declares.
WindowLoop::~WindowLoop() = default;

bool WindowLoop::Step() {
    if (hooks.pumpEvents)
        hooks.pumpEvents();
    if (hooks.quitRequested && hooks.quitRequested())
        return false;
    if (engine.AppPaused()) {
        // The run was stored when the pause began; sleep until the window comes back.
        wasInBackground = true;
        if (hooks.waitForEvent)
            hooks.waitForEvent();
        return true;
    }
    if (wasInBackground) {
        wasInBackground = false;
        // Without this the first frame back would count the time spent in the background.
        if (clock != nullptr)
            clock->SkipGap();
        filter->Invalidate();
    }
    if (hooks.takeRedraw && hooks.takeRedraw())
        filter->Invalidate();
    engine.RunFrame();
    renderer->Render(engine.scene(), *filter);
    // Still picture: sleep until the next thing due (or an event), not frame by frame.
    const int64_t wake = hooks.sleep ? engine.NextWakeMicros() : 0;
    // A frame is 16666 microseconds: a wake due in 2000000 naps for 500000, while one due in
    // 10000, or a missing sleep hook (0), goes on to pacing.
    if (wake > FRAME_MICROS) {
        const int64_t nap = std::min(wake, MAX_SLEEP_MICROS);
        if (clock != nullptr)
            clock->AllowGap(nap);
        ++sleeps;
        hooks.sleep(nap);
        return true;
    }
    if (hooks.pace)
        hooks.pace(filter->LastFramePresented());
    return true;
}

}  // namespace blendrix
