/*
 * Plays tween sequences through frames of chosen length and checks the order of their callbacks
 * and the values they leave. The builder calls place steps on a timeline, and an update must run
 * the steps it passes in time order, even if one frame covers them all. Note makes callbacks that
 * append to events, so the order can be compared as a list. A sequence owns the tweens given to
 * it, so the manager counts them together as one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenSequenceTest : public EngineFixture {
protected:
    TweenManager& tweens() { return scene().tweens(); }
    // The closure keeps its own copy of the text, since it runs long after this call has returned.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    Transform& tr = Make("block")->transform();
    std::vector<std::string> events;
};

TEST_F(TweenSequenceTest, OneLongFrameRunsEveryStepToItsEndInTimeOrder) {
    auto* group = Make("panel")->AddComponent<CanvasGroup>();
    Sequence& s = DOSequence();
    s.Append(DOLocalMoveX(tr, 1, 0.2f).OnComplete(Note("moved")))   // 0.0 - 0.2
        .AppendCallback(Note("first"))                              // 0.2
        .Append(DOFade(*group, 0, 0.2f).OnComplete(Note("faded")))  // 0.2 - 0.4
        .Join(DOScale(tr, 2, 0.1f).OnComplete(Note("scaled")))      // 0.2 - 0.3
        .InsertCallback(0.5f, Note("second"))
        .AppendInterval(0.1f)  // to 0.6
        .OnComplete(Note("sequence"));
    EXPECT_EQ(tweens().LiveCount(), 1u) << "the tweens belong to the sequence";
    // One frame of 1 s passes the whole 0.6 s timeline. "scaled" ends at 0.3 and must come before
    // "faded" at 0.4, although it was added later.
    clockPtr->SetNextFrameDuration(1.0);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"moved", "first", "scaled", "faded", "second",
                                                "sequence"}));
    EXPECT_EQ(tr.localPosition.x, 1);
    EXPECT_EQ(tr.localScale, Vec3::One() * 2);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(tweens().LiveCount(), 0u);
    // A finished sequence must not fire again in later frames.
    Frames(3);
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(TweenSequenceTest, NestedSequencePlaysAsOneStepInEveryLoop) {
    Sequence& inner = DOSequence()
                          .AppendCallback(Note("inner start"))
                          .Append(DOLocalMoveX(tr, 1, 0.2f).OnComplete(Note("inner move")))
                          .AppendCallback(Note("inner end"));
    DOSequence()
        .AppendCallback(Note("outer"))
        .Append(inner)
        .Join(DOScale(tr, 2, 0.1f).OnComplete(Note("scale")))
        .AppendCallback(Note("outer end"))
        .SetLoops(2);
    // A loop lasts 0.2 s, the length of the inner sequence, so both loops fit into this frame. The
    // joined scale ends at 0.1, between the inner start and the end of the inner move at 0.2.
    clockPtr->SetNextFrameDuration(2.0);
    Frames(1);
    const std::vector<std::string> loop = {"outer",      "inner start", "scale",
                                           "inner move", "inner end",   "outer end"};
    std::vector<std::string> twice = loop;
    twice.insert(twice.end(), loop.begin(), loop.end());
    EXPECT_EQ(events, twice);
    EXPECT_EQ(tr.localPosition.x, 1);
}

TEST_F(TweenSequenceTest, StepsStartFromWhatThePreviousStepLeft) {
    DOSequence()
        .Append(DOLocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear))
        .Append(DOLocalMoveX(tr, 3, 0.5f).SetEase(Ease::Linear));
    // The first step ends at 0.5 with x = 1, and the second is then 0.25 of 0.5 s along: 1 + 0.5 x
    // 2 = 2. Had it taken its start when it was built, x would run from 0 and be 1.5 here.
    clockPtr->SetNextFrameDuration(0.75);
    Frames(1);
    EXPECT_FLOAT_EQ(tr.localPosition.x, 2) << "halfway from 1 to 3";
}

TEST_F(TweenSequenceTest, OffsetsFollowAppendJoinInsertAndPrepend) {
    std::vector<int64_t> frames;
    const auto at = [&] { frames.push_back(Time::frameCount()); };
    DOSequence()
        .AppendInterval(0.5f)
        .AppendCallback(at)                                       // 0.5, then 1.0 after the prepend
        .Join(DOValue(0, 1, 0.25f, [](float) {}).OnComplete(at))  // ends at 0.75 -> 1.25
        .InsertCallback(0.25f, at)                                // 0.25 -> 0.75
        .PrependInterval(0.5f)
        .Insert(0, DOValue(0, 1, 0.1f, [](float) {}).SetDelay(0.1f).OnComplete(at));  // 0.2
    Seconds(2);
    // At 60 frames a second, 0.2, 0.75, 1.0 and 1.25 s fall on frames 12, 45, 60 and 75.
    EXPECT_EQ(frames, (std::vector<int64_t>{12, 45, 60, 75}));
}

TEST_F(TweenSequenceTest, LoopsReplayCallbacksAndRewindTheSteps) {
    int completions = 0;
    std::vector<float> startOfLoop;
    DOSequence()
        .AppendCallback([&] { startOfLoop.push_back(tr.localPosition.x); })
        .Append(DOLocalMoveX(tr, 4, 0.5f))
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    // Covers all three loops of 0.5 s. Each loop must put x back to 0 before its first callback,
    // and OnComplete waits for the last one.
    clockPtr->SetNextFrameDuration(2.0);
    Frames(1);
    EXPECT_EQ(startOfLoop, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(tr.localPosition.x, 4);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequenceTest, YoyoSequencePlaysBackToTheStart) {
    DOSequence()
        .Append(DOLocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear))
        .Append(DOLocalMoveY(tr, 1, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // The way back starts at 1.0 s and undoes the steps in reverse. At 1.25 s, y is halfway down
    // and x is still untouched.
    Seconds(1.25);
    EXPECT_FLOAT_EQ(tr.localPosition.x, 1);
    EXPECT_FLOAT_EQ(tr.localPosition.y, 0.5f);
    // At 1.75 s y is back at 0 and x is halfway home.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(tr.localPosition.x, 0.5f);
    EXPECT_EQ(tr.localPosition.y, 0);
    Seconds(0.25);
    EXPECT_EQ(tr.localPosition, Vec3{});
    EXPECT_EQ(tweens().LiveCount(), 0u);
}

TEST_F(TweenSequenceTest, KillingTheSequenceFromItsCallbackStopsTheRest) {
    // Declared first and captured by reference, because the handle exists only once the sequence
    // is built. The callbacks run in later frames, when h is already set.
    TweenHandle h;
    h = DOSequence()
            .AppendCallback(Note("a"))
            .AppendCallback([&] {
                events.push_back("kill");
                h.Kill();
            })
            .AppendCallback(Note("never"))
            .Append(DOLocalMoveX(tr, 1, 0.1f))
            .OnComplete(Note("never either"))
            .handle();
    Seconds(1);
    // Killing skips the remaining steps and OnComplete too, and x stays 0 because the move had not
    // begun.
    EXPECT_EQ(events, (std::vector<std::string>{"a", "kill"}));
    EXPECT_EQ(tr.localPosition.x, 0);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenSequenceTest, CompletingTheSequenceFromItsCallbackFinishesInOrder) {
    TweenHandle h;
    h = DOSequence()
            .AppendCallback([&] {
                events.push_back("complete");
                // Completing from inside a callback plays the remaining steps at once, so a move
                // of one second is done within a single frame. The repeated call must not run
                // anything twice.
                h.Complete();
                h.Complete();
            })
            .Append(DOLocalMoveX(tr, 1, 1).OnComplete(Note("moved")))
            .AppendCallback(Note("after"))
            .OnComplete(Note("sequence"))
            .handle();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "moved", "after", "sequence"}));
    EXPECT_EQ(tr.localPosition.x, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenSequenceTest, StoppingOneNestedTargetLetsTheRestPlayOn) {
    GameObject* doomed = Make("doomed");
    Transform& other = Make("other")->transform();
    DOSequence()
        .Append(DOLocalMoveX(doomed->transform(), 1, 0.5f).OnComplete(Note("doomed")))
        .Join(DOLocalMoveX(tr, 1, 0.5f).OnComplete(Note("stopped")))
        .Append(DOScale(other, 2, 0.5f).OnComplete(Note("scaled")))
        .OnComplete(Note("sequence"));
    Frames(3);
    // Its tween ends without calling OnComplete, and the joined tween and the later step go on.
    scene().Destroy(doomed);
    EXPECT_EQ(KillTweensOf(&tr.gameObject()), 0) << "the target is the transform";
    Frames(1);
    Seconds(0.25);
    // About 0.32 s in, the move of 0.5 s is still playing, so it is found inside the sequence and
    // counted as one.
    EXPECT_EQ(KillTweensOf(&tr), 1);
    const float stoppedAt = tr.localPosition.x;
    Seconds(1);
    // Neither stopped tween reports completion, yet the sequence still reaches its end and reports
    // its own.
    EXPECT_EQ(events, (std::vector<std::string>{"scaled", "sequence"}));
    EXPECT_EQ(tr.localPosition.x, stoppedAt);
    EXPECT_EQ(other.localScale, Vec3::One() * 2);
}

TEST_F(TweenSequenceTest, RefusesStepsOnceStartedAndTweensAlreadyUsed) {
    Tween& move = DOLocalMoveX(tr, 1, 0.5f);
    Sequence& first = DOSequence().Append(move);
    // The move already belongs to the first sequence, so this one stays empty. The next line is
    // refused as well, since a sequence cannot hold itself.
    Sequence& second = DOSequence().Append(move);
    second.Append(second);
    EXPECT_TRUE(Logged("tween: only a fresh tween of the same scene goes into a sequence"));
    const TweenHandle h = first.handle();
    // One frame is enough to start the first sequence, which closes it to new steps.
    Frames(1);
    Tween& late = DOScale(tr, 2, 0.5f);
    first.Append(late);
    EXPECT_TRUE(Logged("tween: tween not added: the sequence has already started"));
    // The two are the first sequence and the refused scale; the empty second sequence is already
    // gone.
    EXPECT_EQ(tweens().LiveCount(), 2u) << "the refused tween runs on its own";
    Seconds(1);
    EXPECT_EQ(tr.localPosition.x, 1);
    EXPECT_EQ(tr.localScale, Vec3::One() * 2);
    EXPECT_FALSE(h.IsActive());
}

}  // namespace
