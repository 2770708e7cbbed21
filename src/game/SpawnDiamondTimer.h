#pragma once

#include "engine/Component.h"

namespace blendrix {

// Puts diamonds on board blocks on a timer; its phases arrive with the diamonds.
class SpawnDiamondTimer : public engine::Component {
public:
    void Reset() {}
    void OnDiamondCollected() {}
    void OnSwap() {}
    void Step(float /*deltaTime*/) {}
};

}  // namespace blendrix
