#pragma once

#include <string>
#include <vector>

#include "engine/RenderBackend.h"
#include "engine/graphics/WorldRenderer.h"

namespace engine {

enum class SpriteKind { Rect, RoundedRect, Circle, Ring, Texture };

// A world sprite drawn as a shape (or a picture) at the transform's world
// position, rotation and lossy scale. Lengths are world units before scale.
class SpriteRenderer : public WorldRenderer {
public:
    SpriteKind kind = SpriteKind::Rect;
    Vec2 size{1, 1};
    float cornerRadius = 0;      // RoundedRect
    float ringThickness = 0.1f;  // Ring: width of the band
    // Top-to-bottom colours replacing the flat colour (the rainbow tile); each
    // is tinted by `color`, so fades still work.
    std::vector<Color> gradientStops;
    std::string texture;  // Texture: a path under the asset folder

    void Draw(const WorldView& view, RenderBackend& backend) override;

private:
    // Kept between frames so drawing reuses its buffers.
    ShapeCommand shape;
    TextureCommand picture;
};

}  // namespace engine
