#pragma once

#include <functional>
#include <utility>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace tweenmath {
inline float Blend(float a, float b, float k) {
    return mathf::LerpUnclamped(a, b, k);
}
inline Vec2 Blend(Vec2 a, Vec2 b, float k) {
    return {mathf::LerpUnclamped(a.x, b.x, k), mathf::LerpUnclamped(a.y, b.y, k)};
}
inline Vec3 Blend(Vec3 a, Vec3 b, float k) {
    return mathf::LerpUnclamped(a, b, k);
}
inline Color Blend(Color a, Color b, float k) {
    return mathf::LerpUnclamped(a, b, k);
}
}  // namespace tweenmath

// Moves one value of type T (float, Vec2, Vec3, Color) from what `get` reads at the
// start to `to`. The accessors capture a pointer to the animated thing; keep them small
// so std::function stores them without allocating.
template <class T>
class PropertyTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    PropertyTween(float durationSeconds, T to, Getter get, Setter set)
        : Tween(durationSeconds), to_(to), get_(std::move(get)), set_(std::move(set)) {}

protected:
    void OnStart() override {
        if (get_)
            from_ = get_();
    }
    void Apply(float eased, int64_t increments) override {
        if (!set_)
            return;
        const float k = static_cast<float>(increments) + eased;
        // The ends are set as given: a + (b - a) * 1 may miss b by a rounding step.
        set_(k == 1 ? to_ : (k == 0 ? from_ : tweenmath::Blend(from_, to_, k)));
    }

private:
    T from_{};
    T to_;
    Getter get_;
    Setter set_;
};

}  // namespace engine
