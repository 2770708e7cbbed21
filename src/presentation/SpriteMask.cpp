/*
 * Computes the mask's screen rectangle from its scaled size and centre.
 */
#include "presentation/SpriteMask.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/graphics/WorldView.h"

namespace blendrix {

engine::Rect SpriteMask::ScreenRect(const engine::WorldView& view) const {
    const engine::Vec3 scale = transform().lossyScale();
    // A mirrored object has a negative scale, which must not give a negative width.
    const float w = view.ToPixels(size.x * std::fabs(scale.x));
    const float h = view.ToPixels(size.y * std::fabs(scale.y));
    const engine::Vec2 c = view.ToScreen(transform().position());
    return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace blendrix
