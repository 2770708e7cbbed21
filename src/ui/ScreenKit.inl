#pragma once

#include "engine/GameObject.h"

namespace blendrix::kit {

template <class T>
T* CreateScreen(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::GameObject* root = CreateScreenObject(scene, name, sortingOrder);
    return root->AddComponent<T>();
}

}  // namespace blendrix::kit
