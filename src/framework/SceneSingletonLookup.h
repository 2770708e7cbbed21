#pragma once

#include <typeindex>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace blendrix {

// The lookup both scene-singleton bases share: the active scene's cached T, else the
// first T in the scene (inactive objects too), cached there so the cache goes with the
// scene. `make` builds one when none exists (or returns null to leave it missing).
template <class T, class Make>
T* LookUpSceneSingleton(Make&& make) {
    engine::Engine* eng = engine::Engine::TryGet();
    engine::Scene* scene = eng != nullptr ? eng->activeScene() : nullptr;
    if (scene == nullptr)
        return nullptr;
    const std::type_index key(typeid(T));
    if (engine::Component* cached = scene->CachedSingleton(key))
        return static_cast<T*>(cached);
    T* found = scene->FindObjectOfType<T>(true);
    if (found == nullptr)
        found = make(*scene);
    if (found != nullptr)
        scene->CacheSingleton(key, found);
    return found;
}

}  // namespace blendrix
