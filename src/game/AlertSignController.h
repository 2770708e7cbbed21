#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SpriteRenderer;
}

namespace blendrix {

// The Time mode's warning sign: pulses while blocks are near the limit line and
// blinks when one crosses it.
class AlertSignController : public engine::Component {
public:
    engine::SpriteRenderer* alertSprite = nullptr;
    std::vector<engine::TweenHandle> sequences;
    bool isAlert = false;

    void Start() override;
    void UpdateState(bool alert);
    void DoAnimPrepareToEnd();

private:
    void StartPulse();
    void StopPulse();
    void KillSequences();
};

}  // namespace blendrix
