/*
 * Checks tweens that swing a transform around its start value: they must visibly move it and then
 * leave exactly that value behind. A table of makers runs rotation, scale, position and shake
 * tweens through the same loop. PunchTween::Shape is also tested alone as a plain function of
 * time, vibrato and elasticity. Shakes draw on eng->looksRandom, so seeding it again must replay
 * the same motion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/PunchTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenPunchShakeTest : public EngineFixture {
protected:
    Transform& tr = Make("block")->transform();
    // Uneven values, so a tween that ended on zero or on unit scale instead of the start would be
    // noticed.
    void SetStart() {
        tr.localPosition = {0.5f, -1.25f, 0};
        tr.localScale = {0.8f, 0.8f, 1};
        tr.localRotation = 15;
    }
};

struct PunchCase {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. They spell out
    // Tween& because a deduced return type would drop the reference.
    Tween& (*make)(Transform&);
};

TEST_F(TweenPunchShakeTest, PunchesAndShakesMoveAndEndExactlyOnTheStart) {
    const PunchCase cases[] = {
        {"rotation", [](Transform& t) -> Tween& { return DOPunchRotation(t, 20, 0.4f); }},
        {"scale",
         [](Transform& t) -> Tween& {
             return DOPunchScale(t, {0.3f, 0.3f, 0}, 0.4f);
         }},
        {"position",
         [](Transform& t) -> Tween& {
             return DOPunchPosition(t, {0, 0.5f, 0}, 0.4f, 6, 0.5f);
         }},
        {"shake", [](Transform& t) -> Tween& { return DOShakeScale(t, 0.4f, 0.2f); }},
        {"shake, looped",
         [](Transform& t) -> Tween& {
             return DOShakeScale(t, 0.2f, Vec3{0.3f, 0.1f, 0}, 5, 45, false).SetLoops(2);
         }},
    };
    for (const PunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetStart();
        const Vec3 pos = tr.localPosition, scale = tr.localScale;
        const float rot = tr.localRotation;
        c.make(tr).SetEase(Ease::Linear);
        bool moved = false;
        // At 60 frames a second, 24 frames are 0.4 s, the full length of each case; the looped
        // shake gets there as 2 x 0.2 s.
        for (int i = 0; i < 24; ++i) {
            Frames(1);
            moved = moved || tr.localPosition != pos || tr.localScale != scale ||
                    tr.localRotation != rot;
        }
        EXPECT_TRUE(moved);
        // Compared exactly: an error too small to see would pile up on an object that is punched
        // again and again.
        EXPECT_EQ(tr.localPosition, pos);
        EXPECT_EQ(tr.localScale, scale);
        EXPECT_EQ(tr.localRotation, rot);
        EXPECT_EQ(scene().tweens().LiveCount(), 0u);
    }
}

TEST(TweenPunchShapeTest, SwingsTowardsThePunchFirstAndDecays) {
    // vibrato 2: peaks near t = 1/8 and 5/8, troughs near 3/8 and 7/8.
    EXPECT_NEAR(PunchTween::Shape(0.125f, 2, 1), 0.875f, 1e-5f);
    // The values fit a sine faded by 1 - t: at 0.375 it is -1 x 0.625. Elasticity scales only the
    // part below zero, so 0.5 gives -0.3125, while the peak at 0.625 keeps its 0.375 even at
    // elasticity 0.
    EXPECT_NEAR(PunchTween::Shape(0.375f, 2, 1), -0.625f, 1e-5f);
    EXPECT_NEAR(PunchTween::Shape(0.375f, 2, 0.5f), -0.3125f, 1e-5f);
    EXPECT_NEAR(PunchTween::Shape(0.625f, 2, 0), 0.375f, 1e-5f);
    for (float t = 0; t <= 1; t += 0.01f)
        EXPECT_GE(PunchTween::Shape(t, 3, 0), 0) << "elasticity 0 never crosses the start";
    EXPECT_EQ(PunchTween::Shape(0, 2, 1), 0);
    EXPECT_EQ(PunchTween::Shape(1, 2, 1), 0);
}

TEST_F(TweenPunchShakeTest, ShakeReplaysWithTheSameSeed) {
    const auto run = [&] {
        eng->looksRandom.Seed(99);
        // The second run must start from the same scale as well as the same seed.
        tr.localScale = Vec3::One();
        DOShakeScale(tr, 0.3f, 0.5f, 8);
        std::vector<float> xs;
        // 18 frames cover the 0.3 s, so no shake from the first run is left to mix with the
        // second.
        for (int i = 0; i < 18; ++i) {
            Frames(1);
            xs.push_back(tr.localScale.x);
        }
        return xs;
    };
    const std::vector<float> first = run();
    EXPECT_EQ(run(), first);
    float widest = 0;
    for (float x : first)
        widest = std::max(widest, std::fabs(x - 1));
    // Without a lower bound, two runs that did not move at all would also count as equal.
    EXPECT_GT(widest, 0.1f);
    EXPECT_LE(widest, 0.5f + 1e-5f) << "never beyond the strength";
}

}  // namespace
