/*
 * Shows a looping tap and a steady trail at a given place, and fades both out on request. The
 * handle to the running loop is kept so that Show and Hide can stop it before starting other
 * tweens.
 */
#include "game/TutorialAnim.h"

#include "engine/GameObject.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/ExtensionMethods.h"

namespace blendrix {

void TutorialAnim::Init() {
    ExtensionMethods::SetAlpha(trail, 0);
    ExtensionMethods::SetAlpha(hand, 0);
    StopHandAnim();
}

void TutorialAnim::StopHandAnim() {
    handAnim.Kill();
    handAnim = {};
}

void TutorialAnim::Show(engine::Vec2 localPos) {
    transform().localPosition = {localPos.x, localPos.y, 0};
    StopHandAnim();
    if (hand != nullptr) {
        // The tap: the hand fades in, presses down and lifts, again and again.
        engine::Transform& h = hand->transform();
        // The resting pose, which the lift below returns to, so each round ends where it began.
        h.localPosition = {0.25f, -0.35f, 0};
        ExtensionMethods::SetAlpha(hand, 0);
        engine::Sequence& tap = engine::DOSequence();
        tap.Append(engine::DOFade(*hand, 1, 0.25f));
        tap.Append(engine::DOLocalMove(h, {0.2f, -0.25f, 0}, 0.25f).SetEase(engine::Ease::OutQuad));
        // Join runs the shrink together with the move. One round lasts 0.25 + 0.25 + 0.15 + 0.3 +
        // 0.4 = 1.35 s.
        tap.Join(engine::DOScale(h, 0.9f, 0.25f));
        tap.AppendInterval(0.15f);
        tap.Append(engine::DOLocalMove(h, {0.25f, -0.35f, 0}, 0.3f));
        tap.Join(engine::DOScale(h, 1.0f, 0.3f));
        tap.AppendInterval(0.4f);
        tap.SetLoops(-1).SetLink(&gameObject());
        handAnim = tap.handle();
    }
    if (trail != nullptr) {
        engine::KillTweensOf(trail);
        engine::DOFade(*trail, 1, 0.3f);
    }
}

void TutorialAnim::Hide() {
    // The endless loop also drives the hand's opacity, so it must end before the fade-out below.
    StopHandAnim();
    if (trail != nullptr) {
        engine::KillTweensOf(trail);
        engine::DOFade(*trail, 0, 0.3f);
    }
    if (hand != nullptr)
        engine::DOFade(*hand, 0, 0.2f);
}

}  // namespace blendrix
