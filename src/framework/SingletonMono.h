#pragma once

#include <string>
#include <typeindex>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/SceneSingletonLookup.h"
#include "framework/TypeName.h"

namespace blendrix {

// Base of the framework managers (AdsManager, TrackingManager, MainThreadDispatcher):
// like MonoSingleton, but when the scene holds no T one is created on first access, on a
// new root object named "[@" + class name + "]". T may name itself with a static
// `SingletonName()` returning a std::string.
template <class T>
class SingletonMono : public engine::Component {
public:
    // Null only while no scene is active (between scenes, or without an engine).
    static T* instance() {
        return LookUpSceneSingleton<T>([](engine::Scene& scene) {
            return scene.CreateObject(ObjectName())->template AddComponent<T>();
        });
    }
    static T* I() { return instance(); }

    static std::string ObjectName() {
        if constexpr (requires { T::SingletonName(); }) {
            return "[@" + std::string(T::SingletonName()) + "]";
        } else {
            return "[@" + TypeName::Of<T>() + "]";
        }
    }

protected:
    SingletonMono() = default;
};

}  // namespace blendrix
