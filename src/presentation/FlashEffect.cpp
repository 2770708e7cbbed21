/*
 * Sweeps three streaks down over a block while a glow rises and fades behind them, all in real
 * time. DoAnimFlash sets the drawing order and starts the routine, which first resets what an
 * earlier sweep left behind.
 */
#include "presentation/FlashEffect.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "presentation/MaskedSpriteRenderer.h"
#include "presentation/SpriteMask.h"

namespace blendrix {

namespace {
void StopTweens(engine::SpriteRenderer* s) {
    if (s == nullptr)
        return;
    // Movement is tweened on the transform and fading on the graphic, so each needs its own kill.
    // A leftover tween of the last streak would switch the object off in the middle of a new
    // sweep.
    engine::KillTweensOf(&s->transform());
    engine::KillTweensOf(static_cast<engine::Graphic*>(s));
}

void PlaceAtTop(MaskedSpriteRenderer* s) {
    if (s != nullptr)
        s->transform().localPosition.y = FlashEffect::STREAK_FROM_Y;
}
}  // namespace

void FlashEffect::DoAnimFlash(int magicIndex) {
    for (MaskedSpriteRenderer* s : {flash01, flash02, flash03}) {
        if (s != nullptr)
            s->sortingOrder = magicIndex;
    }
    if (mask != nullptr) {
        // The mask's range encloses the streaks: index 10 gives 9 to 11.
        mask->backSortingOrder = magicIndex - 1;
        mask->frontSortingOrder = magicIndex + 1;
    }
    StopRoutine(running);
    running = StartRoutine(C_Flash());
}

void FlashEffect::Sweep(MaskedSpriteRenderer* streak) {
    if (streak == nullptr)
        return;
    engine::DOLocalMoveY(streak->transform(), STREAK_TO_Y, MOVE_SECONDS)
        .SetEase(engine::Ease::OutSine)
        .SetUpdate(true);
}

engine::Routine FlashEffect::C_Flash() {
    for (MaskedSpriteRenderer* s : {flash01, flash02, flash03}) {
        StopTweens(s);
        PlaceAtTop(s);
    }
    StopTweens(bg);
    if (bg != nullptr) {
        bg->color.a = 0;
        engine::DOFade(*bg, 1, GLOW_IN_SECONDS).SetUpdate(true);
    }
    // The streaks start at 0, 0.2 and 0.4 s and each takes 0.3 s, so they overlap. The glow is
    // full at 0.3 s and fades from 0.4 to 0.6 s.
    Sweep(flash01);
    co_await engine::WaitForSecondsRealtime(STAGGER_SECONDS);
    Sweep(flash02);
    co_await engine::WaitForSecondsRealtime(STAGGER_SECONDS);
    if (bg != nullptr)
        engine::DOFade(*bg, 0, GLOW_OUT_SECONDS).SetUpdate(true);
    if (flash03 == nullptr) {
        gameObject().SetActive(false);
        co_return;
    }
    // The third streak is the last thing to finish, at 0.7 s, so its end switches the object off.
    engine::GameObject* self = &gameObject();
    engine::DOLocalMoveY(flash03->transform(), STREAK_TO_Y, MOVE_SECONDS)
        .SetEase(engine::Ease::OutSine)
        .SetUpdate(true)
        .OnComplete([self] { self->SetActive(false); });
}

}  // namespace blendrix
