#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "app/WindowLoop.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/ChangedFrameFilter.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/tween/Tweens.h"

using blendrix::WindowLoop;
using namespace engine;
using namespace std::chrono_literals;

namespace {

// Game time as the game sees it, frame by frame.
struct GameTimeSink : Component {
    double seconds = 0;
    int pauses = 0;
    void Update() override { seconds += Time::deltaTime(); }
    void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }
};

// A window loop on a wall clock the test moves, drawing into a recording backend.
class WindowLoopTest : public ::testing::Test {
protected:
    WindowLoopTest() {
        Log::SetEnabled(false);
        auto clock = std::make_unique<RealClock>([this] { return now; });
        realClock = clock.get();
        eng = std::make_unique<Engine>(std::move(clock), 1);
        eng->SetScene(std::make_unique<Scene>("Test"));
        eng->scene().CreateObject("Camera")->AddComponent<Camera>();
        sprite = eng->scene().CreateObject("Block");
        sprite->AddComponent<SpriteRenderer>()->size = {1, 1};
        sink = sprite->AddComponent<GameTimeSink>();
        WindowLoop::Hooks hooks;
        hooks.pumpEvents = [this] {
            if (minimiseNext) {
                minimiseNext = false;
                eng->SetAppPaused(true);
            }
        };
        hooks.quitRequested = [] { return false; };
        // The player leaves the game minimised for 40 s, then brings it back.
        hooks.waitForEvent = [this] {
            ++waits;
            now += 40s;
            eng->SetAppPaused(false);
        };
        hooks.takeRedraw = [this] { return std::exchange(redraw, false); };
        hooks.pace = [this](bool) { now += 16667us; };
        loop = std::make_unique<WindowLoop>(*eng, realClock, backend, std::move(hooks));
    }
    ~WindowLoopTest() override { Log::SetEnabled(true); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(loop->Step());
    }

    std::chrono::steady_clock::time_point now{};
    RecordingRenderBackend backend;
    std::unique_ptr<Engine> eng;
    RealClock* realClock = nullptr;
    GameObject* sprite = nullptr;
    GameTimeSink* sink = nullptr;
    std::unique_ptr<WindowLoop> loop;
    bool minimiseNext = false;
    bool redraw = false;
    int waits = 0;
};

TEST_F(WindowLoopTest, MinimisedWindowRunsNoFramesDrawsNothingAndLetsNoGameTimePass) {
    DOMoveX(sprite->transform(), 5, 100);  // a long move: every frame differs
    Steps(30);
    const int64_t framesBefore = eng->time.frameCount;
    const int drawnBefore = backend.framesEnded;
    const double gameBefore = sink->seconds;

    minimiseNext = true;
    Steps(1);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(sink->pauses, 1);  // the run is stored as before
    EXPECT_EQ(eng->time.frameCount, framesBefore);
    EXPECT_EQ(backend.framesEnded, drawnBefore);

    Steps(1);  // back: the game goes on where it was
    EXPECT_EQ(eng->time.frameCount, framesBefore + 1);
    EXPECT_EQ(backend.framesEnded, drawnBefore + 1);
    EXPECT_LT(sink->seconds - gameBefore, 0.02);
}

TEST_F(WindowLoopTest, PresentsOnlyFramesThatChange) {
    Steps(5);  // nothing moves: only the first picture goes out
    EXPECT_EQ(backend.framesEnded, 1);
    EXPECT_EQ(loop->frames().SkippedCount(), 4);

    DOMoveX(sprite->transform(), 5, 0.5f);
    Steps(10);
    EXPECT_GE(backend.framesEnded, 10);

    Steps(60);  // the move ended; the picture stands still again
    const int settled = backend.framesEnded;
    Steps(20);
    EXPECT_EQ(backend.framesEnded, settled);

    redraw = true;  // the window was exposed: its picture has to come back
    Steps(1);
    EXPECT_EQ(backend.framesEnded, settled + 1);
    // Skipped frames keep game time exact.
    EXPECT_EQ(eng->time.frameCount, 96);
}

}  // namespace
