#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class WorldRenderer;
}

namespace blendrix {

// An endless scroll along a line. The engine has no materials, so the picture's
// repeats are the children of `ren`'s object, one `tileWidth` apart, and the
// texture offset slides them; a whole repeat later they are back where they began.
class MovingLine : public engine::Component {
public:
    static constexpr float SPEED = 0.05f;  // texture widths per frame

    engine::WorldRenderer* ren = nullptr;
    float tileWidth = 1.0f;  // world width of one repeat of the picture
    engine::Vec2 mainTextureOffset;

    void Update() override;
    int64_t WakeInMicros(const engine::TimeState&) const override { return 0; }  // always scrolling
};

}  // namespace blendrix
