#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Time.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Waiter : Component {
    Routine C_Scaled(float s) { co_await WaitForSeconds(s); }
    Routine C_Real(float s) { co_await WaitForSecondsRealtime(s); }
    Routine C_Frame() { co_await NextFrame(); }
    bool flag = false;
    Routine C_Until() {
        co_await WaitUntil([this] { return flag; });
    }
};

class NextWakeTest : public EngineFixture {
protected:
    NextWakeTest() {
        Frames(1);
        waiter = Make("w")->AddComponent<Waiter>();
        Frames(1);  // started
    }
    int64_t Wake() const { return eng->NextWakeMicros(); }
    Waiter* waiter = nullptr;
};

TEST_F(NextWakeTest, StillSceneHasNothingDue) {
    EXPECT_EQ(Wake(), NO_WAKE);
    Make("late")->AddComponent<Waiter>();  // not started yet: it needs the next frame
    EXPECT_EQ(Wake(), 0);
    Frames(1);
    EXPECT_EQ(Wake(), NO_WAKE);
}

TEST_F(NextWakeTest, RoutinesWakeAtTheirDeadlineOrEveryFrame) {
    waiter->StartRoutine(waiter->C_Real(3));
    waiter->StartRoutine(waiter->C_Scaled(2));
    EXPECT_EQ(Wake(), 2000000);
    Seconds(0.5);
    EXPECT_NEAR(double(Wake()), 1.5e6, 1);

    Time::SetTimeScale(0.5f);               // game time runs at half speed: 1.5 s of it is 3 s real
    EXPECT_NEAR(double(Wake()), 2.5e6, 1);  // the real-time wait comes first
    Time::SetTimeScale(0);                  // frozen: only the real wait is ever due
    EXPECT_NEAR(double(Wake()), 2.5e6, 1);
    Time::SetTimeScale(1);

    waiter->StartRoutine(waiter->C_Until());  // a predicate is tested every frame
    EXPECT_EQ(Wake(), 0);
    waiter->flag = true;
    Frames(2);
    waiter->StartRoutine(waiter->C_Frame());
    EXPECT_EQ(Wake(), 0);
}

TEST_F(NextWakeTest, TweensAreDueWhilePlayingAndSleepThroughDelaysAndIntervals) {
    Transform& t = waiter->transform();
    DOMoveX(t, 5, 1).SetDelay(0.5f);
    EXPECT_EQ(Wake(), 500000);
    Seconds(0.6);
    EXPECT_EQ(Wake(), 0);
    Seconds(1);
    EXPECT_EQ(Wake(), NO_WAKE);

    // A looping colour swap: a callback every 0.6 s and nothing in between.
    int swaps = 0;
    DOSequence()
        .AppendInterval(0.6f)
        .AppendCallback([&] { ++swaps; })
        .AppendInterval(0.6f)
        .AppendCallback([&] { ++swaps; })
        .SetLoops(-1)
        .SetUpdate(true);
    Frames(2);
    const int64_t first = Wake();
    EXPECT_GT(first, 500000);
    EXPECT_LE(first, 600000);
    // Sleeping exactly that long lands on the callback.
    clockPtr->SetNextFrameDuration(MicrosToSeconds(first));
    Frames(1);
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(Wake(), 600000);

    Time::SetTimeScale(0);  // a real-time sequence goes on through a frozen game
    EXPECT_EQ(Wake(), 600000);
    Time::SetTimeScale(1);

    // A step that moves something plays every frame.
    DOSequence().AppendInterval(0.1f).Append(DOMoveY(t, 3, 1));
    Frames(1);
    EXPECT_LE(Wake(), 100000);
    Seconds(0.2);
    EXPECT_EQ(Wake(), 0);
}

TEST_F(NextWakeTest, ParticlesAreDueWhileAliveUnlessTheGameIsFrozen) {
    auto* ps = Make("ps")->AddComponent<ParticleSystem>();
    Frames(1);
    EXPECT_EQ(Wake(), NO_WAKE);
    ps->Play();
    EXPECT_EQ(Wake(), 0);
    Time::SetTimeScale(0);
    EXPECT_EQ(Wake(), NO_WAKE);
    Time::SetTimeScale(1);
    Seconds(2);  // played out
    EXPECT_EQ(Wake(), NO_WAKE);
}

}  // namespace
