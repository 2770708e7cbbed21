#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;
class Scene;

// An object template: a named recipe that builds one instance in a scene.
// The scene builders hold these; the pool keys its pools by them.
class Prefab {
public:
    using Builder = std::function<GameObject*(Scene&)>;
    Prefab(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    const std::string& name() const { return name_; }
    GameObject* Instantiate(Scene& scene) const { return builder_ ? builder_(scene) : nullptr; }

private:
    std::string name_;
    Builder builder_;
};

}  // namespace engine
