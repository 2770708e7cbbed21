#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/MonoSingleton.h"
#include "presentation/EffectPool.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace blendrix {

// Keeps blocks, lanes, effects and reusable screen pieces alive for the whole scene: one
// pool per template, idle instances inactive under this object, handed-out ones anywhere.
// Instances are only built when a pool has none idle, and never destroyed by the pool.
// Do not Destroy a pooled instance yourself: hand it back (the pool does notice and
// forgets it, but the object is lost for reuse).
class GPoolManager : public MonoSingleton<GPoolManager>, public EffectPool {
public:
    class ObjectPool {
    public:
        ObjectPool(const engine::Prefab* prefab, GPoolManager& owner);

        const engine::Prefab* gameObject() const { return _gameObject; }
        // The last instance handed back, or a new copy when none is idle; it counts as
        // handed out from here on. Null only when the template builds nothing.
        engine::GameObject* Get();
        // Moves a handed-out instance to the idle stack.
        void Push(engine::GameObject* instance);
        bool Check(const engine::GameObject* instance) const;
        // Clears `buffer`, fills it with the handed-out instances and returns it.
        std::vector<engine::GameObject*>& GetSpawned(
            std::vector<engine::GameObject*>& buffer) const;
        engine::GameObject* Create();

        size_t SpawnedCount() const { return _spawned.size(); }
        size_t IdleCount() const { return _objectPool.size(); }

    private:
        friend class GPoolManager;
        void Forget(const engine::GameObject* instance);

        const engine::Prefab* _gameObject;
        GPoolManager* owner;
        std::vector<engine::GameObject*> _objectPool;  // a stack: back is handed out next
        std::vector<engine::GameObject*> _spawned;     // in hand-out order
    };

    GPoolManager();
    ~GPoolManager() override;

    // Active and at the scene root; the caller sets position, scale and parent.
    engine::GameObject* Spawn(const engine::Prefab* prefab) override;
    void Despawn(engine::GameObject* instance) override;
    void DespawnAll(const engine::Prefab* prefab);
    void DespawnEverything();
    // Deactivates (its routines stop), kills its tweens without completing them, parks it
    // under this object and marks it idle.
    void DespawnAndReset(ObjectPool& pool, engine::GameObject* instance);

    // Null when `prefab` was never spawned.
    const ObjectPool* FindPool(const engine::Prefab* prefab) const;
    size_t PoolCount() const { return m_Pools.size(); }

    void OnDestroy() override;

private:
    class PoolLink;
    ObjectPool* PoolOf(const engine::Prefab* prefab);
    void DespawnPool(ObjectPool& pool);
    void Forget(const engine::GameObject* instance);

    // Owned one by one: a callback fired while handing back may add a pool.
    std::vector<std::unique_ptr<ObjectPool>> m_Pools;
    std::vector<engine::GameObject*> m_Buffer;
};

}  // namespace blendrix
