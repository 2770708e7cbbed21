/*
 * Converts a sprite's transform and world-unit lengths to pixels and fills one of two reused
 * commands. Texture sprites send the picture command and stop there; the other kinds share the
 * shape command.
 */
#include "engine/graphics/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/graphics/WorldView.h"

namespace engine {

namespace {
ShapeKind ToShapeKind(SpriteKind kind) {
    switch (kind) {
        case SpriteKind::RoundedRect:
            return ShapeKind::RoundedRect;
        case SpriteKind::Circle:
            return ShapeKind::Circle;
        case SpriteKind::Ring:
            return ShapeKind::Ring;
        default:
            return ShapeKind::Rect;
    }
}
}  // namespace

void SpriteRenderer::Draw(const WorldView& view, RenderBackend& backend) {
    const Transform& tr = transform();
    const Vec3 scale = tr.lossyScale();
    // Negative scales count by their magnitude, so a mirrored sprite keeps a positive size.
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    const Vec2 center = view.ToScreen(tr.position());
    const Vec2 pixels{view.ToPixels(size.x * sx), view.ToPixels(size.y * sy)};
    const float rotation = tr.rotation();

    if (kind == SpriteKind::Texture) {
        picture.texture = texture;
        picture.center = center;
        picture.size = pixels;
        picture.rotationDeg = rotation;
        picture.tint = color;
        backend.DrawTexture(picture);
        return;
    }

    // Radii follow the narrower scale so they never outgrow a squashed shape.
    const float radiusScale = std::min(sx, sy);
    shape.kind = ToShapeKind(kind);
    shape.center = center;
    shape.size = pixels;
    shape.rotationDeg = rotation;
    // Radius and thickness are reset to 0 for kinds that do not use them, since the command may
    // hold values from an earlier kind. With scale 2 by 0.5, a radius of 0.2 becomes 0.1 world
    // units.
    shape.cornerRadius =
        kind == SpriteKind::RoundedRect ? view.ToPixels(cornerRadius * radiusScale) : 0;
    shape.thickness = kind == SpriteKind::Ring ? view.ToPixels(ringThickness * radiusScale) : 0;
    shape.color = color;
    shape.gradient = !gradientStops.empty();
    // The resize also drops stops left from a longer gradient.
    shape.gradientStops.resize(gradientStops.size());
    for (size_t i = 0; i < gradientStops.size(); ++i)
        shape.gradientStops[i] = TintByColor(gradientStops[i]);
    backend.DrawShape(shape);
}

}  // namespace engine
