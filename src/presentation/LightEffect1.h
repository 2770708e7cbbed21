#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Transform;
}

namespace blendrix {

// The world-space twinkle: like LightEffect, but on a plain transform and counting
// game time, so it rests while the game is paused.
class LightEffect1 : public engine::Component {
public:
    engine::Transform* _rect = nullptr;
    float randomRange = 50;  // world units; the template sets a board-sized value
    float minSize = 0.5f;
    float maxSize = 1;
    float duration = 0.7f;
    float loopTime = 2;
    float timeCounter = 0;
    engine::Vec2 originalPos;
    bool isAnim = false;

    void Start() override;
    void Update() override;
    int64_t WakeInMicros(const engine::TimeState& time) const override;
    void DoTwinkle();
};

}  // namespace blendrix
