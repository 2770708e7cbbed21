#pragma once

#include "engine/Math.h"
#include "engine/RenderBackend.h"

namespace engine {

// The orthographic mapping from world units (y up) to the reference frame
// (pixels, y down). A camera produces one per frame; renderers only read it.
struct WorldView {
    static constexpr float DEFAULT_SIZE = 4.9f;  // half-height of the view in world units

    Vec2 center;  // world point at the middle of the screen
    float pixelsPerUnit = REFERENCE_HEIGHT / (2 * DEFAULT_SIZE);

    static WorldView ForSize(Vec2 center, float orthographicSize) {
        if (!(orthographicSize > 0))
            orthographicSize = DEFAULT_SIZE;
        return {center, REFERENCE_HEIGHT / (2 * orthographicSize)};
    }

    Vec2 ToScreen(Vec3 world) const {
        return {REFERENCE_WIDTH / 2 + (world.x - center.x) * pixelsPerUnit,
                REFERENCE_HEIGHT / 2 - (world.y - center.y) * pixelsPerUnit};
    }
    Vec3 ToWorld(Vec2 screen) const {
        return {center.x + (screen.x - REFERENCE_WIDTH / 2) / pixelsPerUnit,
                center.y - (screen.y - REFERENCE_HEIGHT / 2) / pixelsPerUnit, 0};
    }
    float ToPixels(float worldLength) const { return worldLength * pixelsPerUnit; }
};

}  // namespace engine
