#pragma once

namespace engine {
class GameObject;
class Prefab;
class Scene;
}  // namespace engine

namespace blendrix {

// The object pool as the effects see it: they take their sparkles from it and hand
// themselves back to it. The game's pool implements it; an effect finds it in its own
// scene, so effects never depend on the game layer.
class EffectPool {
public:
    virtual engine::GameObject* Spawn(const engine::Prefab* prefab) = 0;
    virtual void Despawn(engine::GameObject* instance) = 0;

    // The first pool in `scene`, or null.
    static EffectPool* FindIn(engine::Scene& scene);
    // Hands `instance` back to its scene's pool; with no pool it is only switched off.
    static void Release(engine::GameObject& instance);
    // An instance of `prefab` from the pool of `near`'s scene; null without a pool.
    static engine::GameObject* Take(engine::GameObject& near, const engine::Prefab* prefab);

protected:
    ~EffectPool() = default;
};

}  // namespace blendrix
