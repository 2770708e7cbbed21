#pragma once

#include "engine/graphics/Graphic.h"

namespace engine {

class RenderBackend;
struct WorldView;

// A graphic drawn in world space by the scene renderer (sprites, world texts,
// lines, trails, particles). Lower sortingOrder is drawn first; equal orders
// follow the hierarchy, later objects on top.
class WorldRenderer : public Graphic {
public:
    int sortingOrder = 0;

    // Issues this frame's draw commands. Called only while active and enabled.
    virtual void Draw(const WorldView& view, RenderBackend& backend) = 0;

protected:
    // `base` times `color`, channel by channel: own colours (gradient stops,
    // particle colours) still fade with `color`.
    Color TintByColor(Color base) const {
        return {base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a};
    }
};

}  // namespace engine
