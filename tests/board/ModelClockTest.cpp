#include "board/ModelClock.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace blendrix;

namespace {

// Counts the engine's physics steps and notes the frame each of its waits ends in.
class Watch : public engine::Component {
public:
    std::vector<int64_t> ended;
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
    engine::Routine Wait(float seconds, bool realTime) {
        if (realTime)
            co_await engine::WaitForSecondsRealtime(seconds);
        else
            co_await engine::WaitForSeconds(seconds);
        ended.push_back(engine::Time::frameCount());
    }
};

using ModelClockTest = EngineFixture;

// The model's clock keeps the engine's time: the same waits, begun after the same frames,
// end in the same frames, game time standing still while the time scale is 0, and the
// physics steps come in the same frames.
TEST_F(ModelClockTest, WaitsEndAndPhysicsStepsComeInTheEnginesFrames) {
    Watch* watch = Make("watch")->AddComponent<Watch>();
    ModelClock model;
    std::vector<int64_t> modelEnded;
    int modelFixed = 0;
    auto frame = [&] {
        Frames(1);
        model.BeginFrame();
        while (model.TakeFixedStep())
            ++modelFixed;
        model.RunDue(ModelClock::Phase::Routine);
        model.RunDue(ModelClock::Phase::Tween);
        ASSERT_EQ(model.FrameCount(), engine::Time::frameCount());
        ASSERT_EQ(modelFixed, watch->fixedSteps) << "frame " << model.FrameCount();
    };
    const float waits[] = {0.01f, 0.07f, 0.1f, 0.16f, 0.3f, 0.9f, 1.5f};
    for (int start = 1; start <= 3; ++start) {
        for (float seconds : waits) {
            for (bool realTime : {false, true}) {
                watch->StartRoutine(watch->Wait(seconds, realTime));
                model.After(seconds, realTime, ModelClock::Phase::Routine,
                            [&] { modelEnded.push_back(model.FrameCount()); });
            }
        }
        frame();
    }
    // The board frozen for a while, as behind a compliment: game waits stop, real ones not.
    for (int i = 0; i < 40; ++i)
        frame();
    engine::Time::SetTimeScale(0);
    model.SetTimeScale(0);
    for (int i = 0; i < 25; ++i)
        frame();
    engine::Time::SetTimeScale(1);
    model.SetTimeScale(1);
    for (int i = 0; i < 120; ++i)
        frame();
    ASSERT_EQ(watch->ended.size(), std::size(waits) * 2 * 3);
    EXPECT_EQ(modelEnded, watch->ended);
    EXPECT_TRUE(model.Idle());
}

// A routine's steps keep its place among the frame's routines; a step scheduled in a frame
// is not due in it, and a cancelled one never runs.
TEST(ModelClockOrderTest, RoutinesRunInTheOrderTheyBegan) {
    ModelClock clock;
    std::vector<int> ran;
    const uint64_t first = clock.NewRoutine();
    const uint64_t second = clock.NewRoutine();
    clock.Then(second, {{0.1f, false}}, [&] { ran.push_back(2); });
    clock.Then(first, {{0.05f, false}, {0.05f, false}}, [&] { ran.push_back(1); });
    const uint64_t dropped =
        clock.After(0.1f, false, ModelClock::Phase::Routine, [&] { ran.push_back(3); });
    clock.Cancel(dropped);
    clock.Then(clock.NewRoutine(), {}, [&] { ran.push_back(0); });
    for (int i = 0; i < 12; ++i) {
        clock.BeginFrame();
        clock.RunDue(ModelClock::Phase::Routine);
    }
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(clock.Idle());
}

}  // namespace
