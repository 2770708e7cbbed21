/*
 * Starts the gem animations. A burst steps through the preset `gems` in a routine, while a single
 * gem or a sparkle is taken from EffectPool, adopted by gemParent and placed through
 * GemEffect::AnchoredPositionAt. An object whose animation has started is not released here; this
 * code hands one back only when it lacks the component needed to play.
 */
#include "presentation/GemEffectManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/SoundName.h"
#include "presentation/DiamondSparkle.h"
#include "presentation/EffectPool.h"
#include "presentation/GemEffect.h"
#include "services/AudioSystem.h"

namespace blendrix {

namespace {
// Spawned things land at the scene root; UI pieces need a canvas above them.
engine::RectTransform* AdoptUnder(engine::GameObject& go, engine::RectTransform* parent) {
    if (parent != nullptr)
        go.transform().SetParent(&parent->transform(), false);
    auto* rect = go.GetComponent<engine::RectTransform>();
    if (rect != nullptr) {
        // With both anchors in the parent's middle, zero means the centre. DoAnimSingleGem leaves
        // the gem there when no main camera exists.
        rect->SetAnchors({0.5f, 0.5f});
        rect->anchoredPosition = {0, 0};
    }
    return rect;
}
}  // namespace

int GemEffectManager::BurstGemCount(bool isLessThanNormal) const {
    // The size becomes an int before the subtraction, so a short list goes negative instead of
    // wrapping: 12 gems give 7, while 3 give -2, which is raised to 0.
    const int n = static_cast<int>(gems.size()) - (isLessThanNormal ? FEWER_GEMS : 0);
    return std::max(0, n);
}

void GemEffectManager::DoAnimGem(engine::RectTransform* target, bool isLessThanNormal) {
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Warning("Gem burst asked of an inactive GemEffectManager");
        return;
    }
    StartRoutine(C_DoAnimGem(target, BurstGemCount(isLessThanNormal)));
}

engine::Routine GemEffectManager::C_DoAnimGem(engine::RectTransform* target, int count) {
    AudioSystem::playEffect(SoundName::BUY_DIAMOND);
    // The size is read again on each pass because `gems` may change while the routine waits;
    // `count` was fixed at the start.
    for (int i = 0; i < count && i < static_cast<int>(gems.size()); ++i) {
        if (GemEffect* g = gems[static_cast<size_t>(i)]) {
            g->manager = this;
            g->InitAndDoAnim(target);
        }
        // The wait sits outside the null check, so an empty slot still takes its turn: slot 6
        // comes about 0.3 s after slot 0.
        co_await engine::WaitForSecondsRealtime(BURST_STEP_SECONDS);
    }
}

void GemEffectManager::DoAnimSingleGem(engine::Vec3 pos) {
    engine::GameObject* go = EffectPool::Take(gameObject(), gemPrefab);
    if (go == nullptr)
        return;
    go->SetActive(true);
    engine::RectTransform* rect = AdoptUnder(*go, gemParent);
    auto* gem = go->GetComponent<GemEffect>();
    if (rect == nullptr || gem == nullptr) {
        engine::Log::Warning("The single gem template has no gem");
        // The object has already left the pool, so this early exit must return it.
        EffectPool::Release(*go);
        return;
    }
    gem->manager = this;
    if (const engine::Camera* camera = engine::Camera::main())
        rect->anchoredPosition =
            GemEffect::AnchoredPositionAt(*rect, camera->WorldToScreenPoint(pos));
    gem->InitAndDoAnim01(gemTarget != nullptr ? gemTarget : gemParent);
}

void GemEffectManager::SpawnSparkle(engine::Vec2 screen) {
    if (diamondParticalPrefab == nullptr)
        return;
    engine::GameObject* go = EffectPool::Take(gameObject(), diamondParticalPrefab);
    if (go == nullptr)
        return;
    engine::RectTransform* rect = AdoptUnder(*go, gemParent);
    if (rect != nullptr)
        rect->anchoredPosition = GemEffect::AnchoredPositionAt(*rect, screen);
    // A missing rectangle only loses the placement; a missing DiamondSparkle means nothing would
    // play, so the object goes straight back.
    if (auto* sparkle = go->GetComponent<DiamondSparkle>())
        sparkle->Play();
    else
        EffectPool::Release(*go);
}

}  // namespace blendrix
