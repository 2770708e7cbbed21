#pragma once

#include <cstdint>

#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class GameObject;
class Transform;

// Base of every scene component. The lifecycle mirrors what the game expects of
// its engine:
//   Awake        once, when the object is first active in the hierarchy;
//   OnEnable     every time it becomes active and enabled (pooled objects reset here);
//   Start        once, before its first Update;
//   FixedUpdate  at each physics step (0.02 s of scaled time);
//   Update, LateUpdate once per frame;
//   OnDisable    every time it stops being active and enabled (its routines stop);
//   OnDestroy    when its object is destroyed at the end of a frame.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs `routine` now up to its first wait; later steps resume in the frame's
    // routine phase. Routines stop with the object's deactivation or destruction.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions do nothing but tell the scene to stop calling them, so a
    // frame only visits what overrides them. An override must not call them.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Real microseconds until this component's Update, FixedUpdate or LateUpdate next
    // needs a frame when no input comes: 0 = every frame (it animates), NO_WAKE = only
    // when something else happens. Asked after each frame; the window sleeps on the
    // answer, so a component that animates or counts to a deadline must say so here.
    virtual int64_t WakeInMicros(const TimeState& /*time*/) const { return NO_WAKE; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner = nullptr;
    bool enabled_ = true;
    bool awoken = false;
    bool started = false;
    bool enabledCallbackDone = false;  // OnEnable ran and OnDisable has not yet
    // Set by the base Update, FixedUpdate and LateUpdate.
    bool noUpdate = false;
    bool noFixedUpdate = false;
    bool noLateUpdate = false;
    uint64_t order = 0;  // creation order in its scene
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
}  // namespace engine
