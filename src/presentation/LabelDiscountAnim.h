#pragma once

#include "engine/Component.h"

namespace engine {
class Transform;
}

namespace blendrix {

// Wiggles the two discount badges now and then, so a discount gets noticed.
class LabelDiscountAnim : public engine::Component {
public:
    engine::Transform* label01 = nullptr;
    engine::Transform* label02 = nullptr;
    float delay = 5;  // seconds between wiggles
    float timer = 3;  // so the first wiggle comes 2 s after the badge shows

    void Update() override;
    int64_t WakeInMicros(const engine::TimeState& time) const override;
};

}  // namespace blendrix
