/*
 * Finds the UI object under a point by replaying the canvas walk and remembering the latest match.
 * RaycastUI gathers the root canvases, and WalkCanvases feeds their nodes to HitVisitor, which
 * checks group, rectangle and mask before it looks at components.
 */
#include "engine/ui/UIRaycast.h"

#include <vector>

#include "engine/Scene.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"

namespace engine {

namespace {
bool CatchesRays(Component* c) {
    if (!c->enabled())
        return false;
    if (auto* image = CachedCast<UIImage>(c))
        return image->raycastTarget;
    if (auto* label = CachedCast<UILabel>(c))
        return label->raycastTarget;
    return false;
}

// Walks in draw order and keeps the last hit: what is drawn last is on top.
struct HitVisitor {
    Vec2 point;
    GameObject* hit = nullptr;

    void Visit(GameObject& object, const UiNode& node) {
        if (!node.blocksRaycasts || !node.frame.screen.Contains(point))
            return;
        if (node.clipped && !node.clip.Contains(point))
            return;
        // One component that catches rays is enough, so the object is recorded once and its other
        // components are skipped.
        for (const auto& owned : object.components()) {
            if (CatchesRays(owned.get())) {
                hit = &object;
                return;
            }
        }
    }
    // Nothing to do here, since Visit reads the clip rectangle from the node.
    void Clip(const UiNode&) {}
};
}  // namespace

GameObject* RaycastUI(const Scene& scene, Vec2 screen) {
    std::vector<Canvas*> canvases;
    CollectRootCanvases(scene, canvases);
    HitVisitor visitor{screen};
    WalkCanvases(canvases, true, visitor);
    return visitor.hit;
}

}  // namespace engine
