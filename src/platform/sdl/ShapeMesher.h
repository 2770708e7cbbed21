#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

struct ShapeCommand;
struct PolylineCommand;

struct MeshVertex {
    Vec2 pos;  // logical pixels
    Vec2 uv;
    Color color;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// Turns shape and line commands into triangles in the logical frame. Edges get
// a coverage ramp about one output pixel wide, from a coverage texture (rects,
// rounded rects, circles) or from vertex alpha (rings, lines). `pixelScale` is
// output pixels per logical pixel.
class ShapeMesher {
public:
    // Appends the shape; returns the coverage texture size its uvs refer to, or 0
    // when it samples no texture. Appends nothing for an empty or invalid shape.
    static int Build(const ShapeCommand& cmd, float pixelScale, Mesh& out);
    static void BuildPolyline(const PolylineCommand& cmd, float pixelScale, Mesh& out);
};

}  // namespace engine
