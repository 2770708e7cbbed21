#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "app/WindowLoop.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RealClock.h"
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
        baseHooks = hooks;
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
    WindowLoop::Hooks baseHooks;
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

// Turns a sprite red a while after it starts, and counts the pointer events it sees.
struct LateChange : Component {
    SpriteRenderer* sprite = nullptr;
    float after = 2;
    double changedAt = -1;
    double wallAt = -1;
    int pointerEvents = 0;
    const std::chrono::steady_clock::time_point* wall = nullptr;
    void Start() override { StartRoutine(C_Change(this)); }
    void Update() override {
        pointerEvents += static_cast<int>(Engine::Get().input.FrameEvents().size());
    }
    static Routine C_Change(LateChange* self) {
        co_await WaitForSeconds(self->after);
        self->sprite->color = Color::FromHex("#FF0000");
        self->changedAt = Time::time();
        self->wallAt = std::chrono::duration<double>(self->wall->time_since_epoch()).count();
    }
};

// The same loop with a sleep hook: the clock jumps by the nap, or to a pointer press
// that comes in the middle of one.
class SleepingWindowLoopTest : public WindowLoopTest {
protected:
    SleepingWindowLoopTest() {
        WindowLoop::Hooks hooks = baseHooks;
        hooks.sleep = [this](int64_t micros) {
            naps.push_back(micros);
            if (pressAfterNaps > 0 && static_cast<int>(naps.size()) == pressAfterNaps) {
                now += std::chrono::microseconds(micros / 3);
                eng->input.QueuePointer(PointerPhase::Down, {540, 960});
                return;
            }
            now += std::chrono::microseconds(micros);
        };
        loop = std::make_unique<WindowLoop>(*eng, realClock, backend, std::move(hooks));
        change = sprite->AddComponent<LateChange>();
        change->sprite = sprite->GetComponent<SpriteRenderer>();
        change->wall = &now;
    }
    double Wall() const { return std::chrono::duration<double>(now.time_since_epoch()).count(); }

    LateChange* change = nullptr;
    std::vector<int64_t> naps;
    int pressAfterNaps = 0;
};

TEST_F(SleepingWindowLoopTest, StillPictureSleepsUntilARoutineIsDueThenShowsTheChange) {
    change->after = 2.3f;
    Steps(12);
    // A dozen frames over more than 4 s, not 240: the loop slept between them.
    EXPECT_GT(Wall(), 4.0);
    EXPECT_GE(naps.size(), 10u);
    for (int64_t nap : naps)
        EXPECT_LE(nap, WindowLoop::MAX_SLEEP_MICROS);
    // Woken in time: the change came in the first frame past its deadline, and the
    // naps counted in full as game time (no stall clamp).
    ASSERT_GE(change->changedAt, 2.3f);
    EXPECT_LT(change->changedAt, 2.3 + 0.002);
    EXPECT_NEAR(change->wallAt, change->changedAt, 0.001);
    // The first picture and the red one; the frames in between showed nothing new.
    EXPECT_EQ(backend.framesEnded, 2);
    ASSERT_FALSE(backend.shapes.empty());
    EXPECT_EQ(loop->frames().PresentedCount(), 2);
}

TEST_F(SleepingWindowLoopTest, AnimationKeepsTheFrameRateAndInputEndsASleep) {
    change->after = 60;
    Steps(3);
    ASSERT_FALSE(naps.empty());
    const size_t napsBefore = naps.size();
    const TweenHandle move = DOMoveX(sprite->transform(), 5, 100).handle();  // moving
    Steps(20);  // frame by frame, no sleep
    EXPECT_EQ(naps.size(), napsBefore);
    EXPECT_GE(backend.framesEnded, 20);

    move.Kill();
    Steps(2);  // still again: asleep
    EXPECT_EQ(naps.size(), napsBefore + 2);
    pressAfterNaps = static_cast<int>(naps.size()) + 1;
    Steps(2);
    // The press that cut the nap short reached the very next frame.
    EXPECT_EQ(change->pointerEvents, 1);
    EXPECT_EQ(change->changedAt, -1);
}
}  // namespace
