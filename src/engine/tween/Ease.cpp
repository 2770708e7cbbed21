/*
 * Maps a tween's linear progress to eased progress, with one closed formula per curve and no
 * state. The ends are answered before the switch, so the formulas only see values strictly between
 * 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/Math.h"

namespace engine {

namespace {
// Four pieces of the same parabola, each shifted to its own low point. Since n1 is d1 squared,
// neighbours meet at 1: at t = 2 / 2.75 the second piece gives 0.25 + 0.75 and the third 0.0625 +
// 0.9375.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1 / d1)
        return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}
}  // namespace

// NaN fails t > 0 and so gives 0, like a negative `t`.
float EaseEvaluate(Ease ease, float t, float overshoot) {
    // The ends are exact for every curve, so a finished tween lands on its end value.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    const float c1 = overshoot;
    const float c3 = overshoot + 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * mathf::PI / 2);
        case Ease::OutSine:
            return std::sin(t * mathf::PI / 2);
        case Ease::InOutSine:
            return -(std::cos(mathf::PI * t) - 1) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack: {
            // At t = 0.5 both halves give 0.5, whatever c2 is.
            const float c2 = overshoot * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        }
        // Swings around 1 with a period of 0.3 in `t`, while the swing halves every 0.1: about
        // 1.35 at 0.15, then 0.875 at 0.3.
        case Ease::OutElastic: {
            constexpr float c4 = (2 * mathf::PI) / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace engine
