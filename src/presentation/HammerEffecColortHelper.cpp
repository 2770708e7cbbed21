/*
 * Plays one burst of particles at a block's position and returns its object to the pool when they
 * are gone. InitAndPlay sets playing, and Update polls the particle system until it can release.
 */
#include "presentation/HammerEffecColortHelper.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "presentation/EffectPool.h"
#include "presentation/SkinManager.h"

namespace blendrix {

engine::Color HammerEffecColortHelper::BurstColor(int blockIndex) {
    if (blockIndex == RAINBOW_INDEX)
        return SkinManager::GetInfBlock().bgColor;
    return SkinManager::GetBlockColor(blockIndex);
}

void HammerEffecColortHelper::OnEnable() {
    // A reused object stays idle until InitAndPlay, which must therefore come after enabling.
    playing = false;
}

void HammerEffecColortHelper::InitAndPlay(engine::Vec3 blockPosition, int blockIndex) {
    transform().SetPosition(blockPosition);
    if (ps01 == nullptr) {
        EffectPool::Release(gameObject());
        return;
    }
    ps01->color = BurstColor(blockIndex);
    ps01->Clear();
    ps01->Play();
    playing = true;
}

void HammerEffecColortHelper::Update() {
    if (!playing || (ps01 != nullptr && ps01->IsAlive()))
        return;
    // Cleared first, so one burst releases the object once.
    playing = false;
    EffectPool::Release(gameObject());
}

}  // namespace blendrix
