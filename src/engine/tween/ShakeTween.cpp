#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Random.h"

namespace engine {

ShakeTween::ShakeTween(float durationSeconds, Vec3 strength_, int vibrato_, float randomness_,
                       bool fadeOut_, Getter get_, Setter set_)
    : Tween(durationSeconds),
      strength(strength_),
      vibrato(std::max(vibrato_, 1)),
      randomness(std::isfinite(randomness_) ? mathf::Clamp(randomness_, 0, 180) : 90.0f),
      fadeOut(fadeOut_),
      get(std::move(get_)),
      set(std::move(set_)) {}

void ShakeTween::OnStart() {
    if (get)
        start = get();
}

Vec3 ShakeTween::RandomOffset(int index) {
    // Each offset heads roughly away from the last one, so the shake crosses the start.
    angle = index == 1
                ? Random::Looks().Range(0.0f, 360.0f)
                : std::fmod(angle + 180 + Random::Looks().Range(-randomness, randomness), 360);
    const float rad = angle * mathf::DEG2RAD;
    const float fade = fadeOut ? 1 - float(index) / float(vibrato + 1) : 1;
    return {strength.x * std::cos(rad) * fade, strength.y * std::sin(rad) * fade,
            strength.z * std::cos(rad) * fade};
}

void ShakeTween::Apply(float eased, int64_t) {
    if (!set)
        return;
    const float t = mathf::Clamp01(eased);
    if (t >= 1 || t <= 0) {
        set(start);
        if (t <= 0)
            segment = -1;  // a new loop (or a rewind) draws fresh offsets
        lastProgress = t;
        return;
    }
    if (t < lastProgress)
        segment = -1;
    lastProgress = t;
    // Offset 0 and offset vibrato + 1 are the start itself; the ones between are random.
    const int segments = vibrato + 1;
    const int seg = std::min(static_cast<int>(t * float(segments)), segments - 1);
    if (seg != segment) {
        fromOffset = seg == 0 ? Vec3{} : (seg == segment + 1 ? toOffset : RandomOffset(seg));
        toOffset = seg + 1 == segments ? Vec3{} : RandomOffset(seg + 1);
        segment = seg;
    }
    const float within = t * float(segments) - float(seg);
    set(start + mathf::LerpUnclamped(fromOffset, toOffset, within));
}

}  // namespace engine
