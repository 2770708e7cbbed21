/*
 * Replays a score label: places it, makes it opaque, then lets it sink and fade, and the end of
 * the fade releases the object to the pool.
 */
#include "presentation/ScoreEffect.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/graphics/WorldText.h"
#include "engine/tween/Tweens.h"
#include "presentation/EffectPool.h"

namespace blendrix {

void ScoreEffect::DoAnim(engine::Vec2 position, int value) {
    engine::GameObject* self = &gameObject();
    if (text == nullptr) {
        EffectPool::Release(*self);
        return;
    }
    engine::Transform& t = text->transform();
    // Movement is keyed by the transform and the fade by the Graphic base, so a reused label needs
    // both killed.
    engine::KillTweensOf(&t);
    engine::KillTweensOf(static_cast<engine::Graphic*>(text));
    t.SetPosition({position.x, position.y - BELOW, 0});
    text->color.a = 1;
    text->text = "+" + std::to_string(value);
    // For y = 10 the label goes from 8.0875 to 7.5875.
    engine::DOMoveY(t, position.y - BELOW - DRIFT, SECONDS).SetUpdate(true);
    engine::DOFade(*text, 0, SECONDS).SetUpdate(true).OnComplete([self] {
        EffectPool::Release(*self);
    });
}

}  // namespace blendrix
