/*
 * Places a UI element from its anchors, size and pivot. LayoutIn does the arithmetic for one given
 * parent, while the getters ask ResolveUiFrame on each call and keep no result here.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/UiFrame.h"

namespace engine {

Rect RectTransform::LayoutIn(const Rect& parent) const {
    // Worked in y-up numbers from the parent's bottom-left, then flipped.
    const float minX = parent.w * anchorMin.x, maxX = parent.w * anchorMax.x;
    const float minY = parent.h * anchorMin.y, maxY = parent.h * anchorMax.y;
    const float w = std::max(0.0f, maxX - minX + sizeDelta.x);
    const float h = std::max(0.0f, maxY - minY + sizeDelta.y);
    const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    const float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    const float left = pivotX - w * pivot.x;
    const float bottom = pivotY - h * pivot.y;
    // In a parent 200 high at y 0, a centred 100-high element raised by 20 has bottom 70, so its
    // top edge lands at 200 - 170 = 30.
    return {parent.x + left, parent.y + parent.h - (bottom + h), w, h};
}

Rect RectTransform::GetScreenRect() const {
    return ResolveUiFrame(gameObject()).screen;
}

Rect RectTransform::GetLocalRect() const {
    return ResolveUiFrame(gameObject()).layout;
}

Vec2 RectTransform::RectSize() const {
    const Rect r = GetLocalRect();
    return {r.w, r.h};
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    // Reads the current pivot, so set that first. Offsets of 10 and -10 give a sizeDelta of -20
    // and, with pivot 0.5, an anchoredPosition of 0.
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = {offsetMin.x + sizeDelta.x * pivot.x, offsetMin.y + sizeDelta.y * pivot.y};
}

}  // namespace engine
