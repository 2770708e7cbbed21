#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class WorldText;
}

namespace blendrix {

// "+points" floating down from under a block and fading, then back to the pool.
class ScoreEffect : public engine::Component {
public:
    static constexpr float BELOW = 1.125f * 1.7f;  // world units under the given point
    static constexpr float DRIFT = 0.5f;
    static constexpr float SECONDS = 0.5f;

    engine::WorldText* text = nullptr;

    void DoAnim(engine::Vec2 position, int value);
};

}  // namespace blendrix
