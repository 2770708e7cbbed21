#include "presentation/MergeEffect.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/Block.h"
#include "game/Constant.h"
#include "game/GPoolManager.h"

namespace blendrix {

namespace {
engine::Color Lighter(engine::Color c, float towardsWhite) {
    return engine::mathf::LerpUnclamped(c, engine::Color::White(), towardsWhite).WithAlpha(c.a);
}
}  // namespace

void MergeEffect::OnEnable() {
    // Counted from the hand-out, so an effect nobody starts still goes back.
    elapsed = 0;
    running = true;
}

void MergeEffect::Init(Block* block, int offset) {
    const int num = block != nullptr ? block->num : 0;
    const long long index = static_cast<long long>(num) + offset;
    const bool rainbow = index == Constant::RAINBOW_BLOCK;
    const engine::Color colour = Block::MergeColor(index);
    if (pop != nullptr) {
        engine::Transform& t = pop->transform();
        engine::KillTweensOf(&t);
        engine::KillTweensOf(static_cast<engine::Graphic*>(pop));
        t.localScale = engine::Vec3::One();
        pop->color = (rainbow ? engine::Color::White() : colour).WithAlpha(0.55f);
        engine::DOScale(t, 1.3f, 0.3f).SetEase(engine::Ease::OutCubic);
        engine::DOFade(*pop, 0, 0.3f);
    }
    if (burst != nullptr) {
        if (rainbow)
            burst->colors = Block::RainbowStops();
        else
            burst->colors = {colour, Lighter(colour, 0.45f)};
        burst->Clear();
        burst->Play();
    }
}

void MergeEffect::Update() {
    if (!running)
        return;
    elapsed += engine::Time::deltaTime();
    if (elapsed < LIFETIME || (burst != nullptr && burst->IsAlive()))
        return;
    running = false;
    if (auto* pool = GPoolManager::instance())
        pool->Despawn(&gameObject());
}

}  // namespace blendrix
