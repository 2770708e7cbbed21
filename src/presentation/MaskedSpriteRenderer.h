#pragma once

#include "engine/graphics/SpriteRenderer.h"

namespace blendrix {

class SpriteMask;

// A sprite cut to its mask while the mask is active and covers its sorting order.
class MaskedSpriteRenderer : public engine::SpriteRenderer {
public:
    const SpriteMask* mask = nullptr;

    bool IsMasked() const;
    void Draw(const engine::WorldView& view, engine::RenderBackend& backend) override;
};

}  // namespace blendrix
