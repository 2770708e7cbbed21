/*
 * Turns changes in an object's active state into component callbacks. SetActive stores the
 * object's own flag, then RefreshActiveInHierarchy combines it with the parent's state, updates
 * the components and recurses into the children. Attach sets the owner and registers the component
 * before any callback, so Awake can already use both.
 */
#include "engine/GameObject.h"

#include "engine/Component.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_)
    : name(std::move(name_)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner = this;
    components_.push_back(std::move(component));
    scene_->RegisterComponent(&c);
    if (activeInHierarchy_)
        ActivateComponent(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_.parent();
    // A child with activeSelf_ true under an inactive parent yields false, so its callbacks wait
    // until the parent turns on.
    const bool now =
        activeSelf_ && !destroyed && (p == nullptr || p->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    scene_->NoteActivity();
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (now) {
            ActivateComponent(*components_[i]);
        } else {
            DeactivateComponent(*components_[i]);
        }
    }
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        transform_.children()[i]->gameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::ActivateComponent(Component& c) {
    if (!c.started)
        scene_->QueueStart(&c);
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
        if (!activeInHierarchy_)
            return;  // Awake may deactivate its own object
    }
    // Awake may have switched enabled_ off and on again, which already ran OnEnable through
    // SetEnabled; the flag stops a second call.
    if (c.enabled_ && !c.enabledCallbackDone) {
        c.enabledCallbackDone = true;
        c.OnEnable();
    }
}

void GameObject::DeactivateComponent(Component& c) {
    // Routines stop even if the component was disabled and gets no OnDisable.
    scene_->routines().StopAll(&c);
    if (c.enabledCallbackDone) {
        c.enabledCallbackDone = false;
        c.OnDisable();
    }
}

}  // namespace engine
