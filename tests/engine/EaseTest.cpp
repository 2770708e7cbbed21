/*
 * Checks the easing curves at known points, at their ends and beyond them, and measures how far
 * the back curves run past their range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// The end-point test walks this list, so a new curve is covered there only once it is added here.
const std::vector<Ease> ALL_EASES = {
    Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,
    Ease::OutCubic, Ease::InOutCubic, Ease::InSine,    Ease::OutSine,    Ease::InOutSine,
    Ease::InBack,   Ease::OutBack,    Ease::InOutBack, Ease::OutElastic, Ease::OutBounce,
};

struct KnownPoint {
    Ease ease;
    float t;
    float expected;
};

// The values follow from the usual formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
// OutElastic at 0.1 is 1 + 0.5 * sin(30 degrees) = 1.25, already beyond its end value.
TEST(EaseTest, CurvesPassThroughKnownPoints) {
    const KnownPoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.29289f},     {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.25f, 0.14645f}, {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.1f, 1.25f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
    };
    for (const KnownPoint& p : points) {
        EXPECT_NEAR(EaseEvaluate(p.ease, p.t), p.expected, 1e-4f)
            << "ease " << int(p.ease) << " at " << p.t;
    }
}

// Compares exactly, without a tolerance, so that an animation lands on its target. Input outside 0
// to 1 is clamped, and NaN counts as 0.
TEST(EaseTest, EveryCurveEndsExactlyAtZeroAndOneAndClampsItsInput) {
    for (Ease e : ALL_EASES) {
        SCOPED_TRACE(int(e));
        EXPECT_EQ(EaseEvaluate(e, 0), 0.0f);
        EXPECT_EQ(EaseEvaluate(e, 1), 1.0f);
        EXPECT_EQ(EaseEvaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseEvaluate(e, 3), 1.0f);
        EXPECT_EQ(EaseEvaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

// Samples the curve at 0.001 to 0.999 and leaves out both ends. The start value of -10 or 10 lies
// far outside the curves tested, so the first sample replaces it.
float Extreme(Ease e, float overshoot, bool highest) {
    float best = highest ? -10.0f : 10.0f;
    for (int i = 1; i < 1000; ++i) {
        const float v = EaseEvaluate(e, float(i) / 1000, overshoot);
        best = highest ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

TEST(EaseTest, BackCurvesOvershootByTheOvershootParameter) {
    // The default overshoot carries the curve about a tenth past its end, to 1.1, and InBack dips
    // as far below 0.
    EXPECT_NEAR(Extreme(Ease::OutBack, EASE_DEFAULT_OVERSHOOT, true), 1.1f, 0.002f);
    EXPECT_NEAR(Extreme(Ease::InBack, EASE_DEFAULT_OVERSHOOT, false), -0.1f, 0.002f);
    EXPECT_NEAR(Extreme(Ease::InOutBack, EASE_DEFAULT_OVERSHOOT, true), 1.1f, 0.003f);
    EXPECT_GT(Extreme(Ease::OutBack, 3.0f, true), 1.2f) << "a larger overshoot goes further";
    EXPECT_LE(Extreme(Ease::OutBack, 0.0f, true), 1.0f) << "no overshoot: OutCubic";
}

}  // namespace
