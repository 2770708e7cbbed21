/*
 * Checks when a component's coroutines resume and what ends them. Recorder pushes an event around
 * its waits, so the list shows how far a routine got. StartRoutine runs the body at once up to its
 * first co_await, and the later steps run inside the frames that the tests advance. RunningCount
 * then shows that stopped routines are also released, not merely silent.
 */
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Recorder : Component {
    std::vector<std::string> events;
    // Stays -1 until the wait in C_WaitScaled is over.
    int64_t resumedFrame = -1;

    Routine C_WaitScaled(float seconds) {
        events.push_back("begin");
        co_await WaitForSeconds(seconds);
        resumedFrame = Time::frameCount();
        events.push_back("end");
    }
    Routine C_WaitReal(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        events.push_back("real");
    }
    Routine C_Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            events.push_back("f" + std::to_string(i));
        }
    }
    // Destruction waits for the end of the frame, so this step runs on to its next co_await. That
    // wait does not return, because the owner is gone by then.
    Routine C_DestroyOwner() {
        co_await NextFrame();
        gameObject().scene().Destroy(&gameObject());
        events.push_back("after destroy");
        co_await NextFrame();
        events.push_back("never");
    }
    // Stopping from inside takes hold at the next co_await, so the coroutine's frame must outlive
    // the StopAllRoutines call.
    Routine C_StopSelf() {
        co_await NextFrame();
        StopAllRoutines();
        events.push_back("after stop");
        co_await NextFrame();
        events.push_back("never");
    }
    bool flag = false;
    Routine C_Until() {
        co_await WaitUntil([this] { return flag; });
        events.push_back("until");
    }
};

class RoutineTest : public EngineFixture {};

TEST_F(RoutineTest, FirstStepRunsSynchronously) {
    auto* r = Make("r")->AddComponent<Recorder>();
    r->StartRoutine(r->C_WaitScaled(1));
    EXPECT_EQ(r->events, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, HalfSecondWaitAtSixtyFpsResumesThirtyFramesLater) {
    auto* r = Make("r")->AddComponent<Recorder>();
    // Starting at frame 7 shows that the wait counts from its own start and not from frame 0.
    Frames(7);
    const int64_t begun = Time::frameCount();
    r->StartRoutine(r->C_WaitScaled(0.5f));
    Frames(29);
    EXPECT_EQ(r->resumedFrame, -1);
    Frames(1);
    EXPECT_EQ(r->resumedFrame, begun + 30);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    auto* r = Make("r")->AddComponent<Recorder>();
    Time::SetTimeScale(0);
    r->StartRoutine(r->C_WaitScaled(0.5f));
    r->StartRoutine(r->C_WaitReal(0.5f));
    Seconds(2);
    EXPECT_EQ(r->events, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1);
    // The scaled wait made no progress during the two frozen seconds, so it still needs its full
    // half second.
    Seconds(0.5);
    EXPECT_EQ(r->events.back(), "end");
}

TEST_F(RoutineTest, StopAllAndDeactivationStopRoutines) {
    auto* go = Make("r");
    auto* r = go->AddComponent<Recorder>();
    r->StartRoutine(r->C_Frames(10));
    Frames(2);
    r->StopAllRoutines();
    Frames(3);
    // C_Frames records nothing before its first wait, so two frames give just f0 and f1.
    EXPECT_EQ(r->events.size(), 2u);
    r->StartRoutine(r->C_Frames(10));
    go->SetActive(false);
    // Reactivation does not bring back what deactivation stopped, so the count stays at two.
    go->SetActive(true);
    Frames(3);
    EXPECT_EQ(r->events.size(), 2u);
    EXPECT_EQ(scene().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnerOrStopItself) {
    auto* a = Make("a")->AddComponent<Recorder>();
    a->StartRoutine(a->C_DestroyOwner());
    auto* b = Make("b")->AddComponent<Recorder>();
    b->StartRoutine(b->C_StopSelf());
    Frames(1);
    EXPECT_EQ(b->events, std::vector<std::string>{"after stop"});
    // The component behind a is destroyed with its object, so its events can no longer be read and
    // only b's are checked.
    EXPECT_EQ(scene().FindObject("a"), nullptr);
    Frames(3);
    EXPECT_EQ(b->events.size(), 1u);
    EXPECT_EQ(scene().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilTestsFromTheNextFrame) {
    auto* r = Make("r")->AddComponent<Recorder>();
    r->flag = true;
    r->StartRoutine(r->C_Until());
    EXPECT_TRUE(r->events.empty());
    Frames(1);
    EXPECT_EQ(r->events, std::vector<std::string>{"until"});
}

}  // namespace
