#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SpriteRenderer;
}

namespace blendrix {

// The tutorial's hand: points at the column to shoot, tapping, with a trail below it.
class TutorialAnim : public engine::Component {
public:
    engine::SpriteRenderer* trail = nullptr;
    engine::SpriteRenderer* hand = nullptr;

    void Init();
    void Show(engine::Vec2 localPos);
    void Hide();
    bool Animating() const { return handAnim.IsActive(); }

private:
    void StopHandAnim();
    engine::TweenHandle handAnim;
};

}  // namespace blendrix
