/*
 * Fades a warning sprite in and out through tween sequences. UpdateState turns the pulse on and
 * off, DoAnimPrepareToEnd replaces it with a short blink, and the handles of both kinds of
 * sequence go into one list so that KillSequences can end whatever is running.
 */
#include "game/AlertSignController.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/ExtensionMethods.h"
#include "framework/SoundName.h"
#include "services/AudioSystem.h"

namespace blendrix {

namespace {
constexpr float BLINK = 0.0527f;
}

void AlertSignController::Start() {
    ExtensionMethods::SetAlpha(alertSprite, 0);
}

void AlertSignController::UpdateState(bool alert) {
    // A repeated true falls through both branches, so a pulse that is already running is not
    // restarted.
    if (alert != isAlert) {
        isAlert = alert;
        if (alert) {
            StartPulse();
        } else {
            StopPulse();
        }
    } else if (!alert) {
        StopPulse();
    }
}

void AlertSignController::StartPulse() {
    if (alertSprite == nullptr)
        return;
    ExtensionMethods::SetAlpha(alertSprite, 0);
    engine::Sequence& seq = engine::DOSequence();
    seq.Append(engine::DOFade(*alertSprite, 1, 0.5f)).AppendInterval(0.5f);
    seq.SetLink(&gameObject());
    engine::Sequence& loop = engine::DOSequence();
    loop.Append(engine::DOFade(*alertSprite, 0.25f, 0.3f))
        .Append(engine::DOFade(*alertSprite, 1, 0.5f));
    loop.SetLoops(-1).SetLink(&gameObject());
    // The lead-in takes 0.5 s of fade plus 0.5 s of hold, so the endless loop waits 1.0 s; with a
    // shorter delay both sequences would drive the alpha at once.
    loop.SetDelay(1.0f);
    sequences.push_back(seq.handle());
    sequences.push_back(loop.handle());
}

void AlertSignController::KillSequences() {
    for (const engine::TweenHandle& h : sequences)
        h.Kill();
    sequences.clear();
}

void AlertSignController::StopPulse() {
    KillSequences();
    if (alertSprite)
        engine::DOFade(*alertSprite, 0, 0.1f);
}

void AlertSignController::DoAnimPrepareToEnd() {
    KillSequences();
    AudioSystem::playEffect(SoundName::WARNING_2, 0.8f);
    if (alertSprite == nullptr)
        return;
    engine::Sequence& blink = engine::DOSequence();
    // Five rounds of four 0.0527 s steps take about 1.05 s, and the last fade leaves the sign
    // fully visible.
    for (int i = 0; i < 5; ++i) {
        blink.Append(engine::DOFade(*alertSprite, 0, BLINK)).AppendInterval(BLINK);
        blink.Append(engine::DOFade(*alertSprite, 1, BLINK)).AppendInterval(BLINK);
    }
    blink.SetLink(&gameObject());
    sequences.push_back(blink.handle());
}

}  // namespace blendrix
