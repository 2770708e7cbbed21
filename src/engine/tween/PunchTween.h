#pragma once

#include <functional>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// A decaying oscillation around the start value, first towards start + punch, that
// ends exactly on the start value.
class PunchTween final : public Tween {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(Vec3)>;

    // `vibrato`: full oscillations over the duration (at least 1). `elasticity` 0..1:
    // how far it swings past the start on the opposite side (0: not at all).
    PunchTween(float durationSeconds, Vec3 punch, int vibrato, float elasticity, Getter get,
               Setter set);

    // Offset from the start, in units of `punch`, at progress `t` (0..1).
    static float Shape(float t, int vibrato, float elasticity);

protected:
    void OnStart() override;
    void Apply(float eased, int64_t increments) override;

private:
    Vec3 start;
    Vec3 punch;
    int vibrato;
    float elasticity;
    Getter get;
    Setter set;
};

}  // namespace engine
