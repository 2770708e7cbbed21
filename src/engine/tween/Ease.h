#pragma once

#include <cstdint>

namespace engine {

// Robert Penner's easing curves. Every tween eases with OutQuad unless told otherwise.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

constexpr float EASE_DEFAULT_OVERSHOOT = 1.70158f;

// Eased progress for `t` in 0..1 (clamped). 0 and 1 map exactly to 0 and 1; the Back
// curves leave that range on the way, by an amount set with `overshoot`.
float EaseEvaluate(Ease ease, float t, float overshoot = EASE_DEFAULT_OVERSHOOT);

}  // namespace engine
