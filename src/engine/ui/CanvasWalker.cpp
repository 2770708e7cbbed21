/*
 * Finds the root canvases in drawing order and works out the frame, alpha, switches and clip that
 * apply to one object. MakeUiNode starts from a copy of the parent's node and narrows it, so nodes
 * have to be built from the root down. Its hitTest flag affects just the scale taken for a pressed
 * button.
 */
#include "engine/ui/CanvasWalker.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rects that do not overlap give a size of zero, not a negative one: x spans 0..10 and 20..30 lead
// to x0 = 20, x1 = 10 and a width of 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

void CollectRootCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    scene.FindObjectsOfType<Canvas>(out);
    std::erase_if(out,
                  [](Canvas* c) { return !c->enabled() || !IsRootCanvasObject(c->gameObject()); });
    // Insertion sort: stable and allocation-free for the handful of canvases a scene has.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        // The strict comparison keeps ties in order: 2, 1, 1 becomes 1, 1, 2 with the two ones as
        // they were found.
        while (j > 0 && out[j - 1]->sortingOrder > c->sortingOrder) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = c;
    }
}

bool MakeUiNode(GameObject& object, const UiNode* parent, bool hitTest, UiNode& node, bool& masks) {
    const RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;
    const CanvasGroup* group = nullptr;
    const Button* button = nullptr;
    bool mask = false;
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (auto* r = CachedCast<RectTransform>(c)) {
            rect = rect ? rect : r;
        } else if (auto* cv = CachedCast<Canvas>(c)) {
            canvas = canvas ? canvas : cv;
        } else if (auto* g = CachedCast<CanvasGroup>(c)) {
            group = group ? group : g;
        } else if (CachedCast<RectMask>(c) != nullptr) {
            // One enabled mask is enough, whereas for the other kinds the first component found
            // stands, enabled or not.
            mask = mask || c->enabled();
        } else if (auto* b = CachedCast<Button>(c)) {
            button = button ? button : b;
        }
    }

    if (parent == nullptr) {
        node = UiNode{};
        node.frame = RootUiFrame();
    } else {
        if (canvas != nullptr && !canvas->enabled())
            return false;
        node = *parent;
        Vec3 scale = object.transform().localScale;
        if (hitTest && button != nullptr && button->PressScaleApplied())
            scale = button->RestScale();
        node.frame = ChildUiFrame(parent->frame, rect, {scale.x, scale.y});
    }

    if (group != nullptr && group->enabled()) {
        // Clamped before multiplying, so no group can make its subtree more opaque than the
        // parent: 0.5 under 0.5 gives 0.25.
        node.alpha *= mathf::Clamp01(group->alpha);
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
        node.interactable = node.interactable && group->interactable;
    }
    masks = mask;
    if (mask) {
        node.clip = node.clipped ? Intersect(node.clip, node.frame.screen) : node.frame.screen;
        node.clipped = true;
    }
    return true;
}

}  // namespace engine
