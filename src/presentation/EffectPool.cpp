/*
 * Lets effects reach the pool of their own scene through static calls, with the search result
 * cached in the scene.
 */
#include "presentation/EffectPool.h"

#include <typeindex>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace blendrix {

EffectPool* EffectPool::FindIn(engine::Scene& scene) {
    // Cached by the component that implements it, so the cache goes with the scene.
    const std::type_index key(typeid(EffectPool));
    if (engine::Component* cached = scene.CachedSingleton(key))
        return dynamic_cast<EffectPool*>(cached);
    auto* pool = scene.FindObjectOfType<EffectPool>(true);
    // EffectPool is not itself a component, so the cast finds the component behind it, which is
    // what the cache holds. A failed search is not cached, so a pool added later can still be
    // found.
    if (auto* component = dynamic_cast<engine::Component*>(pool))
        scene.CacheSingleton(key, component);
    return pool;
}

void EffectPool::Release(engine::GameObject& instance) {
    if (EffectPool* pool = FindIn(instance.scene())) {
        pool->Despawn(&instance);
        return;
    }
    // With no pool to take it back, the instance stays in the scene, switched off.
    instance.SetActive(false);
}

engine::GameObject* EffectPool::Take(engine::GameObject& near, const engine::Prefab* prefab) {
    EffectPool* pool = FindIn(near.scene());
    if (pool == nullptr) {
        engine::Log::Warning("No object pool for an effect");
        return nullptr;
    }
    return pool->Spawn(prefab);
}

}  // namespace blendrix
