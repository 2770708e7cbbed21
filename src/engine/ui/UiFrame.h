#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;
class RectTransform;

// Axis-aligned map p -> p * scale + offset; UI ignores rotation.
struct UiSpace {
    Vec2 scale{1, 1};
    Vec2 offset;

    Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    Rect Apply(const Rect& r) const;
    // First `inner`, then this.
    UiSpace After(const UiSpace& inner) const;
};

// Where one UI element sits. Children are laid out inside `layout` in the same
// numbers and reach the screen through `inner`, which adds this element's own
// scale around its pivot.
struct UiFrame {
    Rect layout;       // in the parent's layout space, y down, unscaled
    UiSpace toScreen;  // the parent's layout space -> screen
    UiSpace inner;     // this element's layout space -> screen
    Rect screen;
};

// The whole reference frame: what a root canvas covers.
UiFrame RootUiFrame();
// The frame of an element below `parent`. Without a RectTransform the element
// takes its parent's frame as it is.
UiFrame ChildUiFrame(const UiFrame& parent, const RectTransform* rect, Vec2 scale);
// The frame of `object` through its parents up to its root canvas.
UiFrame ResolveUiFrame(const GameObject& object);
// True when `object` carries a Canvas and no parent above it does.
bool IsRootCanvasObject(const GameObject& object);

}  // namespace engine
