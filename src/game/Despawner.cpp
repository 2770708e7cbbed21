#include "game/Despawner.h"

#include "engine/GameObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/GPoolManager.h"

namespace blendrix {

void Despawner::Update() {
    if (ps == nullptr || !gameObject().activeSelf() || ps->IsAlive())
        return;
    if (GPoolManager* pool = GPoolManager::instance())
        pool->Despawn(&gameObject());
}

}  // namespace blendrix
