/*
 * Draws an image in one of three ways, tried in order: a texture, the outline of a rounded
 * rectangle, or a shape with optional fill and gradient. The first that applies ends the call, so
 * a texture takes no notice of shape or fill. The command members live on between draws to reuse
 * their storage, so each path must overwrite the fields it depends on.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace engine {

namespace {
// Alpha is multiplied as well: a stop at 0.5 under a tint at 0.5 comes out at 0.25.
Color Tinted(const Color& c, const Color& tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}
}  // namespace

void UIImage::Draw(RenderBackend& backend, const Rect& screen, Vec2 scale, float groupAlpha) {
    const Color tint = color.WithAlpha(color.a * groupAlpha);
    if (tint.a <= 0 || screen.w <= 0 || screen.h <= 0)
        return;
    if (!texture.empty()) {
        textureCommand.texture = texture;
        textureCommand.center = screen.Center();
        textureCommand.size = {screen.w, screen.h};
        textureCommand.rotationDeg = rotation + transform().localRotation;
        textureCommand.tint = tint;
        backend.DrawTexture(textureCommand);
        return;
    }
    const bool filled = fillMethod != FillMethod::None;
    const float amount = mathf::Clamp01(fillAmount);
    if (filled && !(amount > 0))
        return;
    // Radius and thickness are single numbers, so under an uneven scale the smaller axis decides:
    // at (2, 1) a radius of 10 stays 10. The absolute value keeps them positive under a mirroring
    // scale.
    const float sizeScale = std::min(std::fabs(scale.x), std::fabs(scale.y));
    if (shape == ShapeKind::RoundedRect && thickness > 0) {
        DrawOutline(backend, screen, std::max(0.0f, cornerRadius) * sizeScale,
                    thickness * sizeScale, tint);
        return;
    }
    ShapeCommand& cmd = shapeCommand;
    cmd.kind = shape;
    cmd.center = screen.Center();
    cmd.size = {screen.w, screen.h};
    cmd.rotationDeg = rotation + transform().localRotation;
    cmd.cornerRadius = std::max(0.0f, cornerRadius) * sizeScale;
    cmd.thickness = std::max(0.0f, thickness) * sizeScale;
    cmd.color = tint;
    cmd.fill = fillMethod;
    // Without a fill method the shape is whole, whatever fillAmount holds.
    cmd.fillAmount = filled ? amount : 1;
    cmd.gradient = gradientStops.size() >= 2;
    // A single stop counts as no gradient. The list is emptied then, so stops from an earlier draw
    // do not linger.
    cmd.gradientStops.resize(cmd.gradient ? gradientStops.size() : 0);
    for (size_t i = 0; i < cmd.gradientStops.size(); ++i)
        cmd.gradientStops[i] = Tinted(gradientStops[i], tint);
    backend.DrawShape(cmd);
}

void UIImage::DrawOutline(RenderBackend& backend, const Rect& screen, float radius, float width,
                          Color tint) {
    // The line runs along the middle of the band, starting and ending halfway along
    // the top edge, where the two ends meet in a straight line without a seam.
    const float inset = width / 2;
    const float left = screen.x + inset, top = screen.y + inset;
    const float right = screen.x + screen.w - inset, bottom = screen.y + screen.h - inset;
    // A band as wide as the rectangle leaves no middle line: width 20 in a height of 20 puts top
    // and bottom on the same y, and nothing is drawn.
    if (!(right > left) || !(bottom > top))
        return;
    // The given radius belongs to the outer edge, so the middle line takes half the width less: 12
    // with a width of 4 becomes 10. The cap keeps opposite corner centres from crossing, and the
    // check above keeps it positive, as std::clamp needs.
    const float r = std::clamp(radius - inset, 0.0f, std::min(right - left, bottom - top) / 2);
    constexpr int ARC_STEPS = 8;
    std::vector<Vec2>& pts = outlineCommand.points;
    pts.clear();
    const float midX = (left + right) / 2;
    pts.push_back({midX, top});
    // Corners clockwise on screen (y down): top right, bottom right, bottom left, top left.
    const Vec2 centres[4] = {
        {right - r, top + r}, {right - r, bottom - r}, {left + r, bottom - r}, {left + r, top + r}};
    for (int c = 0; c < 4; ++c) {
        // With y down, -90 degrees points up, so the first arc turns from the top to the right and
        // each next one starts a quarter further. The straight sides are the joins between one
        // arc's last point and the next one's first.
        const float start = -mathf::PI / 2 + c * mathf::PI / 2;
        for (int k = 0; k <= ARC_STEPS; ++k) {
            const float a = start + (mathf::PI / 2) * static_cast<float>(k) / ARC_STEPS;
            pts.push_back({centres[c].x + std::cos(a) * r, centres[c].y + std::sin(a) * r});
        }
    }
    pts.push_back({midX, top});
    outlineCommand.widths.assign(1, width);
    outlineCommand.colors.assign(1, tint);
    backend.DrawPolyline(outlineCommand);
}

}  // namespace engine
