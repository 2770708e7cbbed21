/*
 * Declares the scene object that owns its components and passes activation down the transform
 * tree. AddComponent hands ownership to Attach and returns a plain pointer, while the lookups test
 * components with a cast and walk the children through their transforms. Pointers from either stay
 * owned by the object and must not be deleted.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Transform.h"
#include "engine/TypeCast.h"

namespace engine {

class Component;
class Scene;

// A named scene object with a transform and components. The scene owns it;
// Destroy is deferred to the end of the frame.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // Defined in the source file, where Component is a complete type, as destroying the component
    // list requires.
    ~GameObject();

    std::string name;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed; }

    // On an active object, Awake and normally OnEnable have already run when this returns, so
    // values set through the returned pointer come too late for them. Pass what they need as
    // constructor arguments.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    // Returns the first match in the order of attachment, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = CachedCast<T>(c.get()))
                return t;
        }
        return nullptr;
    }

    // Searches this object first, then each child's whole subtree in turn, so a grandchild under
    // the first child is found before the second child itself.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }

    // Appends to out without clearing it, parents before their children.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (const auto& c : components_) {
            if (auto* t = CachedCast<T>(c.get()))
                out.push_back(t);
        }
        for (Transform* child : transform_.children()) {
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Cached result of the object's own flag, its destroyed mark and its parent's state;
    // RefreshActiveInHierarchy updates it.
    bool activeInHierarchy_ = true;
    bool destroyed = false;
};

}  // namespace engine
