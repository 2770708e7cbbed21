/*
 * Changes one part of a graphic's colour or a rectangle's position and leaves the rest, plus a
 * clamped interpolation.
 */
#include "framework/ExtensionMethods.h"

#include "engine/graphics/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace blendrix {

void ExtensionMethods::SetAlpha(engine::Graphic* target, float alpha) {
    if (target == nullptr)
        return;
    target->color.a = alpha;
}

void ExtensionMethods::SetColorWithOutAlpha(engine::Graphic* target, engine::Color color) {
    if (target == nullptr)
        return;
    // The target's present alpha replaces the one in `color`, so a fade in progress keeps its
    // level.
    target->color = color.WithAlpha(target->color.a);
}

void ExtensionMethods::UpdateAnchorPosY(engine::RectTransform* target, float y) {
    if (target == nullptr)
        return;
    target->anchoredPosition.y = y;
}

float ExtensionMethods::Lerp(float a, float b, float t) {
    return a + (b - a) * engine::mathf::Clamp01(t);
}

}  // namespace blendrix
