#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Layout of a UI element against its parent rectangle (or the canvas), in
// reference pixels with y up as anchors are read: anchor (0,0) is bottom-left.
// anchoredPosition is the pivot's offset from the anchors' reference point and
// sizeDelta is added to the span between the anchors. The object's Transform
// contributes its localScale, around the pivot (screens animate a slight scale),
// and its own localRotation, which turns that element's picture about its centre
// (a wiggling badge); children are not turned with it. Its position is not used by UI.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // Where the element is on screen: reference frame, y down, parents' and own scale applied.
    Rect GetScreenRect() const;
    // The element's rectangle in its parent's layout space (y down), before any scale.
    Rect GetLocalRect() const;
    // This element's rectangle inside `parent` (y down, no scale). A negative size collapses to 0.
    Rect LayoutIn(const Rect& parent) const;

    Vec2 RectSize() const;
    float RectWidth() const { return RectSize().x; }
    float RectHeight() const { return RectSize().y; }

    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void SetAnchors(Vec2 both) { SetAnchors(both, both); }
    // Fills the parent exactly.
    void Stretch();
    // Places the lower-left corner at offsetMin from the lower-left anchor and the
    // upper-right corner at offsetMax from the upper-right anchor (y up).
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
};

}  // namespace engine
