/*
 * Adds a decaying sine, scaled by `punch`, to the value read when the tween starts. Shape is 0 at
 * both ends, and Apply then sets the start value itself, free of rounding.
 */
#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

PunchTween::PunchTween(float durationSeconds, Vec3 punch_, int vibrato_, float elasticity_,
                       Getter get_, Setter set_)
    : Tween(durationSeconds),
      punch(punch_),
      vibrato(std::max(vibrato_, 1)),
      elasticity(std::isfinite(elasticity_) ? mathf::Clamp01(elasticity_) : 1.0f),
      get(std::move(get_)),
      set(std::move(set_)) {}

// With vibrato 1 and elasticity 0.5 it gives 0.75 at t = 0.25, then 0.25 * -1 * 0.5 = -0.125 at t
// = 0.75.
float PunchTween::Shape(float t, int vibrato, float elasticity) {
    if (!(t > 0) || t >= 1)
        return 0;
    const float wave = std::sin(2 * mathf::PI * float(vibrato) * t);
    // Linear decay: the swing dies out exactly at the end.
    return (1 - t) * (wave >= 0 ? wave : wave * elasticity);
}

void PunchTween::OnStart() {
    if (get)
        start = get();
}

void PunchTween::Apply(float eased, int64_t) {
    if (!set)
        return;
    const float k = Shape(eased, vibrato, elasticity);
    set(k == 0 ? start : start + punch * k);
}

}  // namespace engine
