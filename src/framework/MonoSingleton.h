#pragma once

#include <typeindex>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/SceneSingletonLookup.h"
#include "framework/TypeName.h"

namespace blendrix {

// Base of the game's scene managers (GPoolManager, GameManager, ...): T derives from
// MonoSingleton<T> and is placed in the scene by the scene builder. instance() finds it,
// also on an inactive object (a manager on a hidden screen), and caches it in the scene,
// so the cache goes with the scene and a destroyed manager is never returned.
template <class T>
class MonoSingleton : public engine::Component {
public:
    // Null, with a warning, when the active scene holds no T or is being torn down.
    static T* instance() {
        return LookUpSceneSingleton<T>([](engine::Scene& scene) -> T* {
            engine::Log::Warning("No " + TypeName::Of<T>() + " in scene " + scene.name());
            return nullptr;
        });
    }

protected:
    MonoSingleton() = default;
};

}  // namespace blendrix
