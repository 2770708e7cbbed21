#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class SpriteRenderer;
}

namespace blendrix {

// Three rings that bloom one inside the other and vanish together, 0.7 s after the
// call; then the object goes back to the pool. Real time.
class InfEffect : public engine::Component {
public:
    static constexpr float START_DELAY = 0.2f;
    static constexpr float ALPHA = 0.8f;

    engine::SpriteRenderer* blueOne = nullptr;
    engine::SpriteRenderer* yelowOne = nullptr;
    engine::SpriteRenderer* greenOne = nullptr;

    void Init(engine::Vec2 pos, int sortingOrder);

private:
    engine::Routine C_Play();
};

}  // namespace blendrix
