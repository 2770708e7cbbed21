/*
 * Polls a particle effect and returns its object to the pool once it is no longer alive;
 * WakeInMicros tests the same condition as Update, so change both together.
 */
#include "game/Despawner.h"

#include "engine/GameObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/GPoolManager.h"

namespace blendrix {

int64_t Despawner::WakeInMicros(const engine::TimeState& /*time*/) const {
    return ps != nullptr && gameObject().activeSelf() && !ps->IsAlive() ? 0 : engine::NO_WAKE;
}

void Despawner::Update() {
    if (ps == nullptr || !gameObject().activeSelf() || ps->IsAlive())
        return;
    if (GPoolManager* pool = GPoolManager::instance())
        pool->Despawn(&gameObject());
}

}  // namespace blendrix
