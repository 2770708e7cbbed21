#include "engine/ui/UIImage.h"

#include <algorithm>

#include "engine/Transform.h"

namespace engine {

namespace {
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
    const float sizeScale = std::min(std::fabs(scale.x), std::fabs(scale.y));
    ShapeCommand& cmd = shapeCommand;
    cmd.kind = shape;
    cmd.center = screen.Center();
    cmd.size = {screen.w, screen.h};
    cmd.rotationDeg = rotation + transform().localRotation;
    cmd.cornerRadius = std::max(0.0f, cornerRadius) * sizeScale;
    cmd.thickness = std::max(0.0f, thickness) * sizeScale;
    cmd.color = tint;
    cmd.fill = fillMethod;
    cmd.fillAmount = filled ? amount : 1;
    cmd.gradient = gradientStops.size() >= 2;
    cmd.gradientStops.resize(cmd.gradient ? gradientStops.size() : 0);
    for (size_t i = 0; i < cmd.gradientStops.size(); ++i)
        cmd.gradientStops[i] = Tinted(gradientStops[i], tint);
    backend.DrawShape(cmd);
}

}  // namespace engine
