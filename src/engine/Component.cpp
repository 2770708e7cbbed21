/*
 * Ties a component to its owner and scene: changes of the enabled flag become OnEnable or
 * OnDisable calls, and routines go to the scene's runner under this component. The methods that
 * reach through owner need GameObject::Attach to have set it.
 */
#include "engine/Component.h"

#include "engine/Scene.h"

namespace engine {

Transform& Component::transform() const {
    return owner->transform();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value)
        return;
    enabled_ = value;
    owner->scene().NoteActivity();
    if (!owner->activeInHierarchy())
        return;
    if (value) {
        owner->ActivateComponent(*this);
    } else if (enabledCallbackDone) {
        // Cleared before the call, so toggling the component inside OnDisable cannot run it twice
        // for one OnEnable.
        enabledCallbackDone = false;
        OnDisable();
    }
}

void Component::Update() {
    noUpdate = true;
}

void Component::FixedUpdate() {
    noFixedUpdate = true;
}

void Component::LateUpdate() {
    noLateUpdate = true;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return owner->scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    owner->scene().routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    owner->scene().routines().StopAll(this);
}

}  // namespace engine
