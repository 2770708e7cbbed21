#include "engine/ui/UIRaycast.h"

#include <vector>

#include "engine/Scene.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"

namespace engine {

namespace {
bool CatchesRays(const Component& c) {
    const uint8_t roles = UiRoles(c);
    if ((roles & (UI_IMAGE | UI_LABEL)) == 0 || !c.enabled())
        return false;
    if (roles & UI_IMAGE)
        return static_cast<const UIImage&>(c).raycastTarget;
    return static_cast<const UILabel&>(c).raycastTarget;
}

// Depth first with the last drawn first, so the first object found is the top-most
// one and the rest of the tree is never looked at. Below a group that lets rays through,
// or outside a mask, nothing can be hit: such subtrees are skipped whole.
GameObject* TopHit(GameObject& object, const UiNode* parent, Vec2 point) {
    if (!object.activeInHierarchy())
        return nullptr;
    UiNode node;
    bool masks = false;
    if (!MakeUiNode(object, parent, true, node, masks))
        return nullptr;
    if (!node.blocksRaycasts || (node.clipped && !node.clip.Contains(point)))
        return nullptr;
    const auto& children = object.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GameObject* hit = TopHit((*it)->gameObject(), &node, point))
            return hit;
    }
    if (!node.frame.screen.Contains(point))
        return nullptr;
    for (const auto& owned : object.components()) {
        if (CatchesRays(*owned))
            return &object;
    }
    return nullptr;
}
}  // namespace

GameObject* RaycastUI(const Scene& scene, Vec2 screen) {
    static thread_local std::vector<Canvas*> canvases;
    CollectRootCanvases(scene, canvases);
    // Highest canvas first: one that holds a hit hides every canvas below it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (GameObject* hit = TopHit((*it)->gameObject(), nullptr, screen))
            return hit;
    }
    return nullptr;
}

}  // namespace engine
