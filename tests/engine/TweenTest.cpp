/*
 * Starts tweens on scene objects, steps simulated frames with Frames or Seconds, then compares the
 * driven fields and the recorded callbacks with worked-out values. A frame lasts 1/60 s, so 30
 * frames carry a one-second tween half way and many expectations follow from counting frames. The
 * tweens live in the scene's manager, whose LiveCount shows what is still running. A new tween
 * first advances in the frame after the one that made it. Handles, target pointers and game
 * objects are the three ways used here to stop tweens early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenTest : public EngineFixture {
protected:
    TweenManager& tweens() { return scene().tweens(); }
    // Make comes from the base class, which is fully built before this initialiser runs, so the
    // reference is valid from the start of a test.
    Transform& tr = Make("block")->transform();
    std::vector<std::string> events;
};

TEST_F(TweenTest, MovesWithOutQuadByDefaultAndEndsExactlyOnce) {
    int completions = 0;
    // With no SetEase call the default curve applies: 1 - (1 - 0.5)^2 = 0.75 of the way from 0 to
    // 10.
    DOLocalMoveX(tr, 10, 1).OnComplete([&] { ++completions; });
    Frames(30);
    EXPECT_FLOAT_EQ(tr.localPosition.x, 7.5f) << "OutQuad(0.5) = 0.75";
    Frames(30);
    // Compared exactly, because the last step must write the target itself and not a sum of
    // rounded steps.
    EXPECT_EQ(tr.localPosition.x, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens().LiveCount(), 0u);
    Frames(5);
    EXPECT_EQ(completions, 1);
}

// The targets are world values while the parent sits at (1, 1) turned by 90 degrees. World (3, 4)
// is (2, 3) from the parent, which turned back by 90 degrees gives local (3, -2). Writing the
// world numbers straight into the local fields would fail here.
TEST_F(TweenTest, WorldMoveAndRotationWorkThroughTheParent) {
    Transform& parent = Make("parent")->transform();
    parent.localPosition = {1, 1, 0};
    parent.localRotation = 90;
    tr.SetParent(&parent, false);
    DOMove(tr, {3, 4, 0}, 0.5f);
    DORotate(tr, 180, 0.5f);
    Seconds(0.5);
    EXPECT_NEAR(tr.position().x, 3, 1e-5);
    EXPECT_NEAR(tr.position().y, 4, 1e-5);
    // World 180 minus the parent's 90 leaves 90 locally.
    EXPECT_NEAR(tr.localRotation, 90, 1e-4);
}

// A component that makes a tween in the frame it is told to, from Update or LateUpdate.
struct Maker : Component {
    int64_t makeFrame = -1;
    bool late = false;
    // Lies outside the tweened range 0 to 1, so -1 means the setter has not run yet.
    float value = -1;
    int64_t doneFrame = -1;
    // The equality test makes one tween per component, as each hook runs once a frame and `late`
    // lets just one of them through.
    void Make() {
        if (Time::frameCount() != makeFrame)
            return;
        // Both lambdas hold `this`, so the component has to outlive the half second that the tween
        // runs.
        DOValue(0, 1, 0.5f, [this](float v) { value = v; })
            .SetEase(Ease::Linear)
            .OnComplete([this] { doneFrame = Time::frameCount(); });
    }
    void Update() override {
        if (!late)
            Make();
    }
    void LateUpdate() override {
        if (late)
            Make();
    }
};

// The tween needs 0.5 s, or 30 steps. It is made in frame F, takes its first step in F + 1 and so
// ends in F + 30, whichever hook made it. After 29 steps it must still be running.
TEST_F(TweenTest, TweenMadeDuringAFrameFirstAdvancesInTheNextFrame) {
    for (bool late : {false, true}) {
        SCOPED_TRACE(late ? "LateUpdate" : "Update");
        auto* maker = Make("maker")->AddComponent<Maker>();
        maker->late = late;
        maker->makeFrame = Time::frameCount() + 2;
        Frames(2);
        EXPECT_EQ(maker->value, -1) << "not advanced in the frame that made it";
        Frames(29);
        EXPECT_EQ(maker->doneFrame, -1);
        Frames(1);
        EXPECT_EQ(maker->doneFrame, maker->makeFrame + 30);
        EXPECT_EQ(maker->value, 1);
    }
}

TEST_F(TweenTest, TweenMadeInACallbackWaitsForTheNextFrame) {
    int64_t secondStarted = -1;
    DOValue(0, 1, 0.1f, [](float) {}).OnComplete([&] {
        DOValue(0, 1, 1, [&](float) {
            // The setter runs in every frame of the second tween; the test keeps just the first
            // frame number.
            if (secondStarted < 0)
                secondStarted = Time::frameCount();
        });
    });
    // Six frames, so the loop of steps stops in the very frame that completed the first tween and
    // made the second.
    Seconds(0.1);
    const int64_t firstDone = Time::frameCount();
    EXPECT_EQ(secondStarted, -1);
    Frames(1);
    EXPECT_EQ(secondStarted, firstDone + 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
    DOLocalMoveX(tr, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Seconds(0.25);
    EXPECT_EQ(tr.localPosition.x, 0) << "nothing moves during the delay";
    // Moved while the delay still runs. The remaining 0.25 s of delay and 0.5 s of linear motion
    // then give 4 + (10 - 4) * 0.5 = 7; a start value read at creation would give 5.
    tr.localPosition.x = 4;
    Seconds(0.25 + 0.5);
    EXPECT_FLOAT_EQ(tr.localPosition.x, 7) << "halfway from 4, the value when it started";
    Seconds(0.5);
    EXPECT_EQ(tr.localPosition.x, 10);
}

struct PauseCase {
    bool realTime;
    float timeScale;
    float progress;  // after 0.5 s of real time
};

TEST_F(TweenTest, TimeScaleFreezesGameTimeTweensOnly) {
    const PauseCase cases[] = {
        {false, 1, 0.5f}, {false, 0, 0}, {true, 0, 0.5f}, {false, 0.5f, 0.25f}, {true, 0.5f, 0.5f},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(std::string(c.realTime ? "real" : "game") + " at " +
                     std::to_string(c.timeScale));
        float value = -1;
        // Game time at scale 0.5 covers 0.25 s in half a real second, hence 0.25 for that case,
        // while a real-time tween reaches 0.5 at either scale.
        DOValue(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).SetUpdate(c.realTime);
        Time::SetTimeScale(c.timeScale);
        Seconds(0.5);
        // A frozen tween may never call its setter, leaving -1; the maximum counts that as no
        // progress.
        EXPECT_NEAR(std::max(value, 0.0f), c.progress, 1e-4);
        // The setter writes to a local of this loop pass, so the tween must be gone before the
        // pass ends.
        tweens().Clear();
    }
}

// Kill leaves x at 5 and stays silent; Complete writes the final value and fires the callback.
// Three incremental loops of 10 end at 30, although only half of the first has run.
TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    Transform& other = Make("other")->transform();
    const TweenHandle killed = DOLocalMoveX(tr, 10, 1)
                                   .SetEase(Ease::Linear)
                                   .OnComplete([&] { events.push_back("k"); })
                                   .handle();
    const TweenHandle completed = DOLocalMoveX(other, 10, 1)
                                      .SetLoops(3, LoopType::Incremental)
                                      .OnComplete([&] { events.push_back("c"); })
                                      .handle();
    Seconds(0.5);
    killed.Kill();
    completed.Complete();
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(completed.IsActive());
    EXPECT_FLOAT_EQ(tr.localPosition.x, 5);
    EXPECT_EQ(other.localPosition.x, 30) << "the end of the last loop";
    EXPECT_EQ(events, std::vector<std::string>{"c"});
    Seconds(1);
    completed.Complete();  // an ended tween's handle does nothing
    killed.Kill(true);
    EXPECT_EQ(events, std::vector<std::string>{"c"});
    EXPECT_FLOAT_EQ(tr.localPosition.x, 5);
}

TEST_F(TweenTest, CallbacksMayKillOrCompleteAnyTweenIncludingTheirOwn) {
    Transform& b = Make("b")->transform();
    Transform& c = Make("c")->transform();
    // Declared before the tweens because the callback captures them by reference and reads them
    // when it fires, long after all three are assigned.
    TweenHandle self, victim, rushed;
    self = DOLocalMoveX(tr, 1, 0.1f)
               .OnComplete([&] {
                   events.push_back("a");
                   // The tween is already completing, so these two calls on itself must not record
                   // a second "a".
                   self.Complete();
                   self.Kill();
                   victim.Kill();
                   // Runs the other tween's callback at once, nested in this one, which puts
                   // "rushed" right after "a".
                   rushed.Complete();
               })
               .handle();
    victim = DOLocalMoveX(b, 1, 1).OnComplete([&] { events.push_back("victim"); }).handle();
    rushed = DOLocalMoveX(c, 1, 1).OnComplete([&] { events.push_back("rushed"); }).handle();
    Seconds(2);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "rushed"}));
    EXPECT_EQ(tr.localPosition.x, 1);
    EXPECT_LT(b.localPosition.x, 1);
    EXPECT_EQ(c.localPosition.x, 1);
    EXPECT_EQ(tweens().LiveCount(), 0u);
}

// The jump to the end calls OnUpdate once more from inside the third call. The counter is raised
// before the comparison, so the nested call sees 4 and does not complete again.
TEST_F(TweenTest, CompletingFromItsOwnUpdateEndsItOnce) {
    TweenHandle h;
    int updates = 0;
    h = DOLocalMoveX(tr, 8, 1)
            .OnUpdate([&] {
                if (++updates == 3)
                    h.Complete();
            })
            .OnComplete([&] { events.push_back("done"); })
            .handle();
    Frames(10);
    EXPECT_EQ(tr.localPosition.x, 8);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    EXPECT_EQ(updates, 4) << "three frames, then the jump to the end";
}

struct LoopCase {
    LoopType type;
    int loops;
    float endValue;  // 0 -> 2 per loop
};

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 2},
        {LoopType::Yoyo, 2, 0},
        {LoopType::Yoyo, 3, 2},
        {LoopType::Incremental, 3, 6},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + " x" + std::to_string(c.loops));
        // The start value is read from the transform, so the previous case's end position must not
        // leak into this one.
        tr.localPosition = {};
        int completions = 0;
        std::vector<float> atLoopMiddles;
        DOLocalMoveX(tr, 2, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        // Samples each half-second loop in its middle. Linear motion passes 1 there in either
        // direction; the third incremental loop runs from 4 to 6 and passes 5.
        for (int i = 0; i < c.loops; ++i) {
            Seconds(0.25);
            atLoopMiddles.push_back(tr.localPosition.x);
            Seconds(0.25);
        }
        EXPECT_EQ(tr.localPosition.x, c.endValue);
        EXPECT_EQ(completions, 1);
        if (c.type == LoopType::Incremental)
            EXPECT_FLOAT_EQ(atLoopMiddles.back(), 5);
        else
            EXPECT_FLOAT_EQ(atLoopMiddles.back(), 1);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilStoppedAndCompleteAtTheEndOfTheCurrentLoop) {
    int completions = 0;
    const TweenHandle h = DOLocalMoveX(tr, 1, 0.5f)
                              .SetEase(Ease::Linear)
                              .SetLoops(-1, LoopType::Yoyo)
                              .OnComplete([&] { ++completions; })
                              .handle();
    // 20.5 loops: twenty are done and the 21st, a forward one, is half way. Another 0.5 s leads to
    // the middle of the 22nd, which runs backward and so ends on 0.
    Seconds(10.25);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FLOAT_EQ(tr.localPosition.x, 0.5f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(tr.localPosition.x, 0.5f) << "on its way back";
    h.Complete();
    EXPECT_EQ(tr.localPosition.x, 0) << "a backward loop ends on the start";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
}

// The destroyed object owns no tween itself. One drives its child's transform and one a component
// on its grandchild, so the clean-up has to cover the whole subtree and more than transforms.
TEST_F(TweenTest, DestroyingAParentKillsTheTweensOfItsChildren) {
    GameObject* parent = Make("parent");
    tr.SetParent(&parent->transform());
    GameObject* bystander = Make("bystander");
    auto* group = Make("child2")->AddComponent<CanvasGroup>();
    group->transform().SetParent(&tr);
    DOLocalMoveX(tr, 5, 1).OnComplete([&] { events.push_back("moved"); });
    DOFade(*group, 0, 1);
    DOLocalMoveX(bystander->transform(), 5, 1);
    Frames(2);
    scene().Destroy(parent);
    Frames(1);
    EXPECT_EQ(tweens().LiveCount(), 1u) << "only the bystander's tween is left";
    Seconds(1);
    EXPECT_EQ(bystander->transform().localPosition.x, 5);
    EXPECT_TRUE(events.empty());
}

// The parent is kept alive and only its subtree's tweens are stopped, so the child's scale must
// stay at the half-way value.
TEST_F(TweenTest, KillObjectOnAPooledParentLeavesTheObjectWhereItWas) {
    GameObject* parent = Make("parent");
    tr.SetParent(&parent->transform());
    DOScale(tr, 3, 1);
    Seconds(0.5);
    const Vec3 halfway = tr.localScale;
    tweens().KillObject(parent);
    EXPECT_EQ(tweens().LiveCount(), 0u);
    Seconds(1);
    EXPECT_EQ(tr.localScale, halfway);
}

TEST_F(TweenTest, KillAndCompleteTweensOfATargetCountWhatTheyStopped) {
    Transform& other = Make("other")->transform();
    DOLocalMoveX(tr, 5, 1);
    DOScale(tr, 2, 1).OnComplete([&] { events.push_back("scaled"); });
    DOLocalMoveX(other, 5, 1);
    Frames(3);
    EXPECT_TRUE(IsTweening(&tr));
    // Counts both the move and the scale tween, as they share the transform as target. A second
    // call for the same target then finds nothing.
    EXPECT_EQ(CompleteTweensOf(&tr), 2);
    EXPECT_EQ(tr.localScale, Vec3::One() * 2);
    EXPECT_EQ(tr.localPosition.x, 5);
    EXPECT_EQ(events, std::vector<std::string>{"scaled"});
    EXPECT_EQ(KillTweensOf(&tr), 0);
    EXPECT_EQ(KillTweensOf(&other), 1);
    EXPECT_FALSE(IsTweening(&other));
    EXPECT_EQ(tweens().LiveCount(), 0u);
}

TEST_F(TweenTest, ShortcutsDriveTheirComponents) {
    GameObject* ui = Make("ui");
    auto* image = ui->AddComponent<UIImage>();
    auto* rect = ui->AddComponent<RectTransform>();
    image->fillAmount = 0;
    DOFillAmount(*image, 0.5f, 0.5f);
    DOColor(*image, Color(0, 0, 0, 0.5f), 0.5f);
    DOAnchorPos(*rect, {100, 50}, 0.5f);
    // Its delay ends as the two-axis tween does, so the two do not compete for y. It changes y
    // alone and leaves x at 100.
    DOAnchorPosY(*rect, -20, 0.5f).SetDelay(0.5f);
    Seconds(1);
    EXPECT_EQ(image->fillAmount, 0.5f);
    EXPECT_EQ(image->color, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(rect->anchoredPosition, Vec2(100, -20));
    EXPECT_EQ(KillTweensOf(rect), 0);
}

}  // namespace
