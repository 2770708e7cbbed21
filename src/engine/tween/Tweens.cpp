/*
 * Builds tweens for transforms, graphics, canvas groups, rects and images by pairing a getter with
 * a setter for the animated value. The shortcuts pass these lambdas to Property or Punch, or
 * straight to the manager for shakes, and hand back a reference to the new tween so the caller can
 * go on configuring it. The lambdas keep a raw pointer to the component, which is why a link to
 * its game object is set along with the target. The functions at the end pass kill, complete and
 * query calls to the same manager.
 */
#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/graphics/Graphic.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine {

namespace {
// Looked up afresh on each call, so a tween lands in the scene that is current when the shortcut
// runs, and the kill and query functions reach that scene's tweens alone.
TweenManager& Manager() {
    return Engine::Get().scene().tweens();
}

// T has to suit both lambdas: the getter's result and the setter's argument. The target is an
// untyped address, so a later KillTweensOf needs a pointer to the same component, not to its game
// object.
template <class T>
Tween& Property(const void* target, const GameObject* object, float duration, T to,
                typename PropertyTween<T>::Getter get, typename PropertyTween<T>::Setter set) {
    return Manager()
        .Create<PropertyTween<T>>(duration, to, std::move(get), std::move(set))
        .SetTarget(target)
        .SetLink(object);
}

// Counterpart of Property for punches. It works on Vec3 throughout, so a single number has to be
// packed into one, and it takes target and link from the same transform.
Tween& Punch(Transform& tr, Vec3 punch, float duration, int vibrato, float elasticity,
             PunchTween::Getter get, PunchTween::Setter set) {
    return Manager()
        .Create<PunchTween>(duration, punch, vibrato, elasticity, std::move(get), std::move(set))
        .SetTarget(&tr)
        .SetLink(&tr.gameObject());
}
}  // namespace

Tween& DOMove(Transform& transform, Vec3 to, float duration) {
    // The lambdas outlive this call, so they capture this pointer by value. The transform must
    // exist as long as they may run, which the link to its game object takes care of.
    Transform* t = &transform;
    return Property<Vec3>(
        t, &t->gameObject(), duration, to, [t] { return t->position(); },
        [t](Vec3 v) { t->SetPosition(v); });
}

// The setter reads the whole position at each step and replaces x alone, so y and z keep what
// other code gave them: at (2, 5, 0) a value of 3 writes (3, 5, 0).
Tween& DOMoveX(Transform& transform, float to, float duration) {
    Transform* t = &transform;
    return Property<float>(
        t, &t->gameObject(), duration, to, [t] { return t->position().x; },
        [t](float v) {
            Vec3 p = t->position();
            p.x = v;
            t->SetPosition(p);
        });
}

// Leaves x and z as they are at that moment, so it can run beside DOMoveX: (3, 5, 0) with a value
// of 7 becomes (3, 7, 0).
Tween& DOMoveY(Transform& transform, float to, float duration) {
    Transform* t = &transform;
    return Property<float>(
        t, &t->gameObject(), duration, to, [t] { return t->position().y; },
        [t](float v) {
            Vec3 p = t->position();
            p.y = v;
            t->SetPosition(p);
        });
}

Tween& DOLocalMove(Transform& transform, Vec3 to, float duration) {
    Transform* t = &transform;
    return Property<Vec3>(
        t, &t->gameObject(), duration, to, [t] { return t->localPosition; },
        [t](Vec3 v) { t->localPosition = v; });
}

// localPosition is a plain field, so the setter can write its x in place, without the read and
// write back that DOMoveX needs.
Tween& DOLocalMoveX(Transform& transform, float to, float duration) {
    Transform* t = &transform;
    return Property<float>(
        t, &t->gameObject(), duration, to, [t] { return t->localPosition.x; },
        [t](float v) { t->localPosition.x = v; });
}

Tween& DOLocalMoveY(Transform& transform, float to, float duration) {
    Transform* t = &transform;
    return Property<float>(
        t, &t->gameObject(), duration, to, [t] { return t->localPosition.y; },
        [t](float v) { t->localPosition.y = v; });
}

Tween& DOScale(Transform& transform, Vec3 to, float duration) {
    Transform* t = &transform;
    return Property<Vec3>(
        t, &t->gameObject(), duration, to, [t] { return t->localScale; },
        [t](Vec3 v) { t->localScale = v; });
}

// All axes head for the same value, not the same factor: a scale of (1, 2, 1) with to = 0.5 ends
// at (0.5, 0.5, 0.5).
Tween& DOScale(Transform& transform, float to, float duration) {
    return DOScale(transform, Vec3{to, to, to}, duration);
}

// The angle is tweened as a plain number with no shortest way round: from 350 to 10 it turns back
// through 340 degrees instead of forward through 20.
Tween& DOLocalRotate(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    return Property<float>(
        t, &t->gameObject(), duration, degrees, [t] { return t->localRotation; },
        [t](float v) { t->localRotation = v; });
}

Tween& DORotate(Transform& transform, float worldDegrees, float duration) {
    Transform* t = &transform;
    return Property<float>(
        t, &t->gameObject(), duration, worldDegrees, [t] { return t->rotation(); },
        [t](float v) { t->SetRotation(v); });
}

// Writes the alpha alone and leaves red, green and blue untouched. The target is the graphic, so
// stopping the fade takes the graphic's address, not that of its transform.
Tween& DOFade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Property<float>(
        g, &g->gameObject(), duration, alpha, [g] { return g->color.a; },
        [g](float v) { g->color.a = v; });
}

// MakeUiNode clamps the group's alpha to 0..1, so a value beyond that range draws like the nearest
// end.
Tween& DOFade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* c = &group;
    return Property<float>(
        c, &c->gameObject(), duration, alpha, [c] { return c->alpha; },
        [c](float v) { c->alpha = v; });
}

// Covers alpha as well, so running it together with DOFade on one graphic makes both write
// color.a.
Tween& DOColor(Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return Property<Color>(
        g, &g->gameObject(), duration, to, [g] { return g->color; },
        [g](Color v) { g->color = v; });
}

Tween& DOAnchorPos(RectTransform& rect, Vec2 to, float duration) {
    RectTransform* r = &rect;
    return Property<Vec2>(
        r, &r->gameObject(), duration, to, [r] { return r->anchoredPosition; },
        [r](Vec2 v) { r->anchoredPosition = v; });
}

Tween& DOAnchorPosX(RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return Property<float>(
        r, &r->gameObject(), duration, to, [r] { return r->anchoredPosition.x; },
        [r](float v) { r->anchoredPosition.x = v; });
}

Tween& DOAnchorPosY(RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return Property<float>(
        r, &r->gameObject(), duration, to, [r] { return r->anchoredPosition.y; },
        [r](float v) { r->anchoredPosition.y = v; });
}

Tween& DOFillAmount(UIImage& image, float to, float duration) {
    UIImage* i = &image;
    return Property<float>(
        i, &i->gameObject(), duration, to, [i] { return i->fillAmount; },
        [i](float v) { i->fillAmount = v; });
}

// The getter returns the captured start value, so the tween reads no object. With a null owner
// neither target nor link names one, and whatever the setter refers to must then live as long as
// the tween. With an owner, the key for KillTweensOf is the GameObject itself rather than a
// component.
Tween& DOValue(float from, float to, float duration, std::function<void(float)> setter,
               GameObject* owner) {
    return Property<float>(
        owner, owner, duration, to, [from] { return from; }, std::move(setter));
}

// Runs a single angle through the Vec3 punch by using x alone; the setter takes x back out and
// drops y and z.
Tween& DOPunchRotation(Transform& transform, float degrees, float duration, int vibrato,
                       float elasticity) {
    Transform* t = &transform;
    return Punch(
        transform, Vec3{degrees, 0, 0}, duration, vibrato, elasticity,
        [t] {
            // A localRotation of 30 goes in as (30, 0, 0), on the same axis as the punch strength.
            return Vec3{t->localRotation, 0, 0};
        },
        [t](Vec3 v) { t->localRotation = v.x; });
}

Tween& DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato,
                    float elasticity) {
    Transform* t = &transform;
    return Punch(
        transform, punch, duration, vibrato, elasticity, [t] { return t->localScale; },
        [t](Vec3 v) { t->localScale = v; });
}

Tween& DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato,
                       float elasticity) {
    Transform* t = &transform;
    return Punch(
        transform, punch, duration, vibrato, elasticity, [t] { return t->localPosition; },
        [t](Vec3 v) { t->localPosition = v; });
}

// Builds its tween without a helper, so it has to set target and link itself, just as Property and
// Punch do.
Tween& DOShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato,
                    float randomness, bool fadeOut) {
    Transform* t = &transform;
    return Manager()
        .Create<ShakeTween>(
            duration, strength, vibrato, randomness, fadeOut, [t] { return t->localScale; },
            [t](Vec3 v) { t->localScale = v; })
        .SetTarget(t)
        .SetLink(&t->gameObject());
}

// A call that gives just a duration lands here, because the Vec3 overload has no default strength.
Tween& DOShakeScale(Transform& transform, float duration, float strength, int vibrato,
                    float randomness, bool fadeOut) {
    return DOShakeScale(transform, duration, Vec3{strength, strength, strength}, vibrato,
                        randomness, fadeOut);
}

// Starts without target or link, so nothing in this call ties the sequence to an object.
Sequence& DOSequence() {
    return Manager().Create<Sequence>();
}

int KillTweensOf(const void* target, bool complete) {
    return Manager().KillTweensOf(target, complete);
}

int CompleteTweensOf(const void* target) {
    return Manager().CompleteTweensOf(target);
}

bool IsTweening(const void* target) {
    return Manager().IsTweening(target);
}

}  // namespace engine
