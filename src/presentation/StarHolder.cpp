/*
 * Applies each change to a whole group of stars, skipping null entries. Fades and spins act on the
 * renderers, scaling on the parent transforms. Enabling restores full opacity, and disabling
 * completes the spins.
 */
#include "presentation/StarHolder.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace blendrix {

namespace {
// Fades are looked up by the address of the Graphic base, which may differ from the renderer's
// own, so the cast comes before the conversion to void.
const void* Key(const engine::SpriteRenderer* s) {
    return static_cast<const engine::Graphic*>(s);
}
}  // namespace

void StarHolder::OnEnable() {
    SetAlpha(1);
}

void StarHolder::OnDisable() {
    // A spin cut short would leave a star turned; finish it instead. Through the
    // object's own scene: this also runs while a scene that is not the active one is
    // torn down.
    engine::TweenManager& tweens = gameObject().scene().tweens();
    for (engine::SpriteRenderer* s : renderers) {
        if (s != nullptr)
            tweens.CompleteTweensOf(&s->transform());
    }
}

void StarHolder::UpdateSortingOrder(int order) {
    for (engine::SpriteRenderer* s : renderers) {
        if (s != nullptr)
            s->sortingOrder = order;
    }
}

void StarHolder::DoFade(float targetAlpha, float duration, float delay) {
    for (engine::SpriteRenderer* s : renderers) {
        if (s == nullptr)
            continue;
        // An earlier fade still running would compete with the new one for the same alpha. The
        // star is opaque through `delay`, then fades.
        engine::KillTweensOf(Key(s));
        s->color.a = 1;
        engine::DOFade(*s, targetAlpha, duration).SetDelay(delay);
    }
}

void StarHolder::DoPunch(float duration) {
    for (engine::SpriteRenderer* s : renderers) {
        if (s != nullptr)
            engine::DOPunchRotation(s->transform(), 90, duration, 10, 1);
    }
}

void StarHolder::SetAlpha(float alpha) {
    for (engine::SpriteRenderer* s : renderers) {
        if (s != nullptr)
            s->color.a = alpha;
    }
}

void StarHolder::SetParentScale(float scale) {
    for (engine::Transform* p : starParents) {
        if (p != nullptr)
            p->localScale = {scale, scale, scale};
    }
}

void StarHolder::DoScale(float targetScale, float duration, float delay) {
    for (engine::Transform* p : starParents) {
        if (p != nullptr)
            engine::DOScale(*p, targetScale, duration).SetDelay(delay);
    }
}

// Stops scaling, spins and fades, which have three separate keys. Unlike OnDisable it does not
// complete them, so a star can stay partly turned.
void StarHolder::DoKill() {
    for (engine::Transform* p : starParents) {
        if (p != nullptr)
            engine::KillTweensOf(p);
    }
    for (engine::SpriteRenderer* s : renderers) {
        if (s == nullptr)
            continue;
        engine::KillTweensOf(&s->transform());
        engine::KillTweensOf(Key(s));
    }
}

}  // namespace blendrix
