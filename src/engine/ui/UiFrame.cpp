/*
 * Turns nested RectTransforms into screen rectangles. ResolveUiFrame climbs to the root canvas
 * and, on the way back down, ChildUiFrame lays each element out in its parent's frame and folds in
 * its own scale.
 */
#include "engine/ui/UiFrame.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect UiSpace::Apply(const Rect& r) const {
    const Vec2 a = Apply(Vec2{r.x, r.y});
    const Vec2 b = Apply(Vec2{r.x + r.w, r.y + r.h});
    // A negative scale mirrors; the rectangle stays a normal one.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// With scale 2, offset 10 here and scale 3, offset 5 in `in`, the result is scale 6, offset 20: 1
// maps to 8 and then 26 either way.
UiSpace UiSpace::After(const UiSpace& in) const {
    return {{in.scale.x * scale.x, in.scale.y * scale.y},
            {in.offset.x * scale.x + offset.x, in.offset.y * scale.y + offset.y}};
}

UiFrame RootUiFrame() {
    UiFrame f;
    f.layout = {0, 0, REFERENCE_WIDTH, REFERENCE_HEIGHT};
    f.screen = f.layout;
    return f;
}

UiFrame ChildUiFrame(const UiFrame& parent, const RectTransform* rect, Vec2 scale) {
    if (rect == nullptr)
        return parent;
    UiFrame f;
    f.layout = rect->LayoutIn(parent.layout);
    f.toScreen = parent.inner;
    // The pivot's y counts upwards while layout y runs down, so pivot.y = 1 is the top edge.
    const Vec2 pivotPoint{f.layout.x + rect->pivot.x * f.layout.w,
                          f.layout.y + (1 - rect->pivot.y) * f.layout.h};
    // This offset keeps the pivot still: at 100 with scale 0.5 it is 50, and 100 * 0.5 + 50 is 100
    // again.
    const UiSpace own{scale, {pivotPoint.x * (1 - scale.x), pivotPoint.y * (1 - scale.y)}};
    f.inner = f.toScreen.After(own);
    f.screen = f.inner.Apply(f.layout);
    return f;
}

bool IsRootCanvasObject(const GameObject& object) {
    if (object.GetComponent<Canvas>() == nullptr)
        return false;
    for (const Transform* p = object.transform().parent(); p != nullptr; p = p->parent()) {
        if (p->gameObject().GetComponent<Canvas>() != nullptr)
            return false;
    }
    return true;
}

UiFrame ResolveUiFrame(const GameObject& object) {
    // A root canvas covers the reference frame whatever its own RectTransform or scale says.
    if (IsRootCanvasObject(object))
        return RootUiFrame();
    const Transform* parent = object.transform().parent();
    const UiFrame above = parent != nullptr ? ResolveUiFrame(parent->gameObject()) : RootUiFrame();
    const Vec3 s = object.transform().localScale;
    return ChildUiFrame(above, object.GetComponent<RectTransform>(), {s.x, s.y});
}

}  // namespace engine
