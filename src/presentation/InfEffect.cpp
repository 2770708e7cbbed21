/*
 * Pops up three sprites at different speeds, shrinks them together and returns the object to the
 * pool. Init places and resets the sprites, then starts C_Play, which waits and sets up the
 * tweens; the end of the blue shrink triggers the release. Init may be called again midway, as it
 * first clears the running tweens and routine.
 */
#include "presentation/InfEffect.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/SoundName.h"
#include "presentation/EffectPool.h"
#include "services/AudioSystem.h"

namespace blendrix {

namespace {
void Reset(engine::SpriteRenderer* s) {
    if (s == nullptr)
        return;
    // A scale tween left from an earlier run would overwrite the zero scale set below.
    engine::KillTweensOf(&s->transform());
    engine::KillTweensOf(static_cast<engine::Graphic*>(s));
    s->transform().localScale = {0, 0, 0};
    s->color.a = InfEffect::ALPHA;
}

// Grows over `grow` seconds, waits `hold`, shrinks over 0.1 s: always 0.5 s in all.
engine::Tween* Bloom(engine::SpriteRenderer* s, float grow, float hold) {
    if (s == nullptr)
        return nullptr;
    engine::Transform& t = s->transform();
    engine::DOScale(t, 1.0f, grow).SetEase(engine::Ease::OutBack).SetUpdate(true);
    // Both tweens are created at once, so the delay must cover growth and hold. Yellow starts
    // shrinking at 0.3 + 0.1 = 0.4 s and ends at 0.5 s, as do the others.
    return &engine::DOScale(t, 0.0f, 0.1f)
                .SetDelay(grow + hold)
                .SetEase(engine::Ease::InBack)
                .SetUpdate(true);
}
}  // namespace

void InfEffect::Init(engine::Vec2 pos, int sortingOrder) {
    transform().SetPosition({pos.x, pos.y, 0});
    if (greenOne != nullptr)
        greenOne->sortingOrder = sortingOrder - 1;
    if (yelowOne != nullptr)
        yelowOne->sortingOrder = sortingOrder - 2;
    if (blueOne != nullptr)
        blueOne->sortingOrder = sortingOrder - 3;
    for (engine::SpriteRenderer* s : {blueOne, yelowOne, greenOne})
        Reset(s);
    AudioSystem::playEffect(SoundName::DISAPPEAR_INF);
    StopAllRoutines();
    StartRoutine(C_Play());
}

engine::Routine InfEffect::C_Play() {
    co_await engine::WaitForSecondsRealtime(START_DELAY);
    Bloom(yelowOne, 0.3f, 0.1f);
    Bloom(greenOne, 0.4f, 0);
    engine::Tween* blueGone = Bloom(blueOne, 0.2f, 0.2f);
    engine::GameObject* self = &gameObject();
    // Bloom returns null only when there is no blue sprite, and then no tween is left to carry the
    // release.
    if (blueGone == nullptr) {
        EffectPool::Release(*self);
        co_return;
    }
    blueGone->OnComplete([self] { EffectPool::Release(*self); });
}

}  // namespace blendrix
