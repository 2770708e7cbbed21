/*
 * Supplies what the UI walks need: the roles of a component, the root canvases in order, and the
 * state an object inherits. A walk takes the collected canvases and calls MakeUiNode for an object
 * before its children, because a child's node starts as a copy of its parent's. Roles and the root
 * list are cached between calls.
 */
#include "engine/ui/CanvasWalker.h"

#include "engine/Scene.h"
#include "engine/TypeTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"

#include <typeinfo>

namespace engine {

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't meet give size 0, not a negative one: x 0..10 with 20..30 has x0 = 20
    // and x1 = 10, so the width is max(0, -10) = 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

uint8_t UiRoles(const Component& c) {
    // Never destroyed, like CachedCast's answers: a scene torn down at exit still asks.
    static auto& roles = *new TypeTable<uint8_t>();
    // typeid on the reference gives the dynamic type, so a subclass has its own entry, while the
    // casts below still give it the bits of its bases. A type without roles is stored as 0, which
    // Find tells apart from an unknown type by returning a pointer.
    const std::type_index type(typeid(c));
    if (const uint8_t* known = roles.Find(type))
        return *known;
    uint8_t r = 0;
    r |= dynamic_cast<const RectTransform*>(&c) != nullptr ? UI_RECT : 0;
    r |= dynamic_cast<const Canvas*>(&c) != nullptr ? UI_CANVAS : 0;
    r |= dynamic_cast<const CanvasGroup*>(&c) != nullptr ? UI_GROUP : 0;
    r |= dynamic_cast<const RectMask*>(&c) != nullptr ? UI_MASK : 0;
    r |= dynamic_cast<const Button*>(&c) != nullptr ? UI_BUTTON : 0;
    r |= dynamic_cast<const UIImage*>(&c) != nullptr ? UI_IMAGE : 0;
    r |= dynamic_cast<const UILabel*>(&c) != nullptr ? UI_LABEL : 0;
    roles.Set(type, r);
    return r;
}

void CollectRootCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    // Which canvases are roots changes only with a canvas that comes or goes, or an
    // object given another parent; the walk up from each canvas is not made per call.
    struct Roots {
        uint64_t membership = 0, reparentings = 0;
        std::vector<Canvas*> all;  // whether active or enabled
    };
    static Roots& roots = *new Roots();  // never destroyed, like the type caches
    if (roots.membership != scene.Membership() || roots.reparentings != scene.Reparentings()) {
        roots.all.clear();
        scene.FindObjectsOfType<Canvas>(roots.all, true);
        std::erase_if(roots.all, [](Canvas* c) { return !IsRootCanvasObject(c->gameObject()); });
        roots.membership = scene.Membership();
        roots.reparentings = scene.Reparentings();
    }
    out.clear();
    for (Canvas* c : roots.all) {
        // The cached list also holds disabled and inactive canvases, so these states are tested on
        // each call and need no rebuild.
        if (c->enabled() && c->gameObject().activeInHierarchy() && !c->gameObject().IsDestroyed())
            out.push_back(c);
    }
    // Insertion sort: stable and allocation-free for the handful of canvases a scene has.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        // The strict comparison keeps ties in place: orders 5, 0, 5 become 0, 5, 5 with the first
        // 5 still ahead of the last.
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
    // The first component of a kind counts, except for masks, where one enabled mask among several
    // is enough.
    for (const auto& owned : object.components()) {
        const Component* c = owned.get();
        const uint8_t roles = UiRoles(*c);
        if (roles == 0)
            continue;
        if (roles & UI_RECT) {
            rect = rect ? rect : static_cast<const RectTransform*>(c);
        } else if (roles & UI_CANVAS) {
            canvas = canvas ? canvas : static_cast<const Canvas*>(c);
        } else if (roles & UI_GROUP) {
            group = group ? group : static_cast<const CanvasGroup*>(c);
        } else if (roles & UI_MASK) {
            mask = mask || c->enabled();
        } else if (roles & UI_BUTTON) {
            button = button ? button : static_cast<const Button*>(c);
        }
    }

    if (parent == nullptr) {
        node = UiNode{};
        // A root's own rect and scale are left out of its frame, but its group and mask still
        // apply below.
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
        // Alphas multiply down the tree: 0.5 under 0.5 gives 0.25. Clamping keeps a group from
        // making its subtree more opaque than its parent. The two switches are and-ed, so once off
        // they stay off further down.
        node.alpha *= mathf::Clamp01(group->alpha);
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
        node.interactable = node.interactable && group->interactable;
    }
    masks = mask;
    if (mask) {
        // A nested mask can only narrow the clip. The first mask takes its own rectangle, since
        // `clip` means nothing while `clipped` is false.
        node.clip = node.clipped ? Intersect(node.clip, node.frame.screen) : node.frame.screen;
        node.clipped = true;
    }
    return true;
}

}  // namespace engine
