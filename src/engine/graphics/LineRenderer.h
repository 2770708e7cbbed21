#pragma once

#include <vector>

#include "engine/RenderBackend.h"
#include "engine/graphics/WorldRenderer.h"

namespace engine {

// A straight line or polyline of one width and colour. Points are world
// positions, or local to the transform when `useWorldSpace` is off.
class LineRenderer : public WorldRenderer {
public:
    std::vector<Vec3> points;
    float width = 0.05f;  // world units
    bool useWorldSpace = true;

    void Draw(const WorldView& view, RenderBackend& backend) override;

private:
    PolylineCommand command;
};

}  // namespace engine
