#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace blendrix {

// An ambient twinkle on a screen: now and then it pops up at a random spot near its
// place and shrinks away. Counts real time, so it keeps twinkling on a paused game.
class LightEffect : public engine::Component {
public:
    engine::RectTransform* _rect = nullptr;
    float randomRange = 50;  // reference pixels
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

private:
    engine::Transform& Target() const;  // what scales: the rectangle's object
};

}  // namespace blendrix
