#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Scene;

// What a UI element inherits from above: its frame, the product of the group
// alphas, the group switches and the clip in force.
struct UiNode {
    UiFrame frame;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
};

// What a component is to the UI walks, as bits, worked out once per type: a walk asks
// it of every component of every object, and most of them are none of these.
enum UiRole : uint8_t {
    UI_RECT = 1,
    UI_CANVAS = 2,
    UI_GROUP = 4,
    UI_MASK = 8,
    UI_BUTTON = 16,
    UI_IMAGE = 32,
    UI_LABEL = 64,
};
uint8_t UiRoles(const Component& c);

// Enabled root canvases, lowest sortingOrder first; ties keep scene order.
// Reuses `out` (no allocation once it has grown).
void CollectRootCanvases(const Scene& scene, std::vector<Canvas*>& out);

// Fills `node` for `object` below `parent` (nullptr for a root canvas). Returns
// false when the subtree is hidden (a disabled nested canvas). `masks` tells
// whether the object clips what is below it. For hit tests a pressed button is
// measured at its resting scale, so the press feedback never pulls the target
// out from under the finger.
bool MakeUiNode(GameObject& object, const UiNode* parent, bool hitTest, UiNode& node, bool& masks);

// Visits `object` and its active subtree in draw order (depth-first, later
// siblings on top). The visitor has Visit(GameObject&, const UiNode&) and
// Clip(const UiNode&), called where a mask begins and where the enclosing
// node's clip is back in force.
template <class Visitor>
void WalkUiTree(GameObject& object, const UiNode* parent, bool hitTest, Visitor& visitor) {
    if (!object.activeInHierarchy())
        return;
    UiNode node;
    bool masks = false;
    if (!MakeUiNode(object, parent, hitTest, node, masks))
        return;
    visitor.Visit(object, node);
    if (masks)
        visitor.Clip(node);
    for (Transform* child : object.transform().children())
        WalkUiTree(child->gameObject(), &node, hitTest, visitor);
    if (masks)
        visitor.Clip(parent != nullptr ? *parent : UiNode{});
}

template <class Visitor>
void WalkCanvases(const std::vector<Canvas*>& canvases, bool hitTest, Visitor& visitor) {
    for (Canvas* canvas : canvases)
        WalkUiTree(canvas->gameObject(), nullptr, hitTest, visitor);
}

}  // namespace engine
