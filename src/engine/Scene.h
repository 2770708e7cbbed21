#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RoutineRunner.h"
#include "engine/TypeTable.h"

namespace engine {

class Component;
class TweenManager;
struct TimeState;
class Input;

// Owns the scene's objects, routines and tweens and runs one frame step:
//   1. Start for components that have not started yet
//   2. FixedUpdate, once per 0.02 s of scaled time accumulated (0..n times)
//   3. this frame's pointer events to the input modules (UI event system)
//   4. Update
//   5. routines whose wait is over resume (start order)
//   6. tweens advance (creation order)
//   7. LateUpdate
//   8. objects destroyed during the frame are removed
// Components added during a frame first run in the next frame.
class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }

    GameObject* CreateObject(std::string objectName, Transform* parent = nullptr);
    // Deferred to the end of the frame; the object and its children go together.
    void Destroy(GameObject* object);
    void ProcessDestroys();

    void Frame(TimeState& time, const Input& input);
    // Real microseconds from now until a frame would change anything, when no input
    // comes: the soonest of routines, tweens and components (0: the next frame).
    int64_t NextWakeMicros(const TimeState& time) const;
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);

    RoutineRunner& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }

    const std::vector<Transform*>& roots() const { return rootTransforms; }
    size_t ObjectCount() const { return objects.size(); }
    GameObject* FindObject(const std::string& objectName) const;  // active objects only

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    // Changes whenever a component joins or leaves, never the same in two scenes; and a
    // count of objects given another parent. Together they date what a walk of the
    // hierarchy found.
    uint64_t Membership() const { return membership; }
    uint64_t Reparentings() const { return reparentings; }

    // Scene singletons cache their instance here, so it is cleared with the scene.
    Component* CachedSingleton(std::type_index type) const;
    void CacheSingleton(std::type_index type, Component* instance);

private:
    friend class GameObject;
    // Every component that is a T, in creation order and whatever its state, with its
    // T side: kept per type and rebuilt only when a component joins or leaves a scene.
    // The finds run on every pointer event and every dump, over thousands of
    // components of which a handful are what they look for.
    template <class T>
    const std::vector<std::pair<Component*, T*>>& AllOfType() const;
    // Changes whenever `components` does, and is never the same in two scenes.
    static uint64_t NextMembership();
    // Told which components leave a scene (by its id), before they are gone.
    using RemovalHook = std::function<void(uint64_t, const std::unordered_set<Component*>&)>;
    static void AddRemovalHook(RemovalHook hook);
    static std::vector<RemovalHook>& RemovalHooks();

    friend class Transform;
    void RegisterComponent(Component* c);
    // A component that may be live now and has not started: Start is due.
    void QueueStart(Component* c) { unstarted.insert(c); }
    static bool& DestroyedFlag(GameObject& go);
    // The members of a list that were live (enabled, on an active object) when it was
    // last walked, by index. Kept while nothing was switched on or off and the list
    // stayed the same: most frames switch nothing, and most members of the lists (pooled
    // objects) are switched off.
    struct LiveMembers {
        uint64_t activity = UINT64_MAX;
        uint64_t membership = 0;
        size_t size = 0;
        std::vector<uint32_t> indices;
    };
    // Calls `fn` for each member live at its turn, in list order; members added during
    // the walk wait for the next one.
    template <class Fn>
    void ForEachLive(const std::vector<Component*>& list, LiveMembers& live, Fn&& fn);
    friend class Component;
    // A component or an object was switched on or off.
    void NoteActivity() { ++activity; }
    void NoteReparenting() { ++reparentings; }
    // After a pass in which some component ran the base no-op of a callback: that
    // type never needs the callback, so its components leave the list.
    struct Callers {
        std::vector<Component*> list;
        std::unordered_set<std::type_index> idleTypes;
        bool sawIdle = false;
        LiveMembers live;
        void Add(Component* c);
        void DropIdle(bool Component::*idle);
    };
    template <class Call>
    void RunCallers(Callers& callers, bool Component::*idle, Call&& call);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> rootTransforms;
    std::vector<Component*> components;  // creation order
    uint64_t membership = NextMembership();
    const uint64_t id = NextMembership();  // never the same in two scenes
    // Creation-order subsets a frame step walks instead of every component: activated
    // and not yet started, the input modules, and those whose Update, FixedUpdate or
    // LateUpdate has not turned out to be the base no-op.
    struct ByOrder {
        bool operator()(const Component* a, const Component* b) const;
    };
    std::set<Component*, ByOrder> unstarted;
    uint64_t nextOrder = 0;
    std::vector<Component*> inputModules;
    Callers updating;
    Callers fixedUpdating;
    Callers lateUpdating;
    LiveMembers liveInputModules;
    LiveMembers liveComponents;
    uint64_t activity = 0;
    uint64_t reparentings = 0;
    std::vector<GameObject*> pendingDestroy;  // in the order asked
    std::unordered_set<GameObject*> pendingSet;
    TypeTable<Component*> singletons;  // null: none cached
    RoutineRunner routines_;
    std::unique_ptr<TweenManager> tweens_;
    bool tearingDown = false;
};

}  // namespace engine

#include "engine/Component.h"

namespace engine {

template <class T>
const std::vector<std::pair<Component*, T*>>& Scene::AllOfType() const {
    struct Members {
        uint64_t membership = 0;
        uint64_t scene = 0;
        uint64_t nextOrder = 0;  // components created from here on are not looked at yet
        std::vector<std::pair<Component*, T*>> list;
    };
    // Never destroyed, like CachedCast's answers: a scene torn down at exit still asks.
    // Components that leave a scene leave the list with them, so after a change only
    // the components that joined since are looked at.
    static Members& members = *[] {
        auto* m = new Members();
        AddRemovalHook([m](uint64_t scene, const std::unordered_set<Component*>& gone) {
            if (m->scene == scene)
                std::erase_if(m->list, [&](const auto& e) { return gone.count(e.first) > 0; });
        });
        return m;
    }();
    if (members.membership != membership) {
        if (members.scene != id) {
            members.list.clear();
            members.nextOrder = 0;
            members.scene = id;
        }
        const auto from =
            std::lower_bound(components.begin(), components.end(), members.nextOrder,
                             [](const Component* c, uint64_t order) { return c->order < order; });
        for (auto it = from; it != components.end(); ++it) {
            if (auto* t = CachedCast<T>(*it))
                members.list.emplace_back(*it, t);
        }
        if (!components.empty())
            members.nextOrder = components.back()->order + 1;
        members.membership = membership;
    }
    return members.list;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    if (tearingDown)
        return nullptr;
    for (const auto& [c, t] : AllOfType<T>()) {
        if (c->gameObject().IsDestroyed())
            continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy())
            continue;
        return t;
    }
    return nullptr;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    if (tearingDown)
        return;
    for (const auto& [c, t] : AllOfType<T>()) {
        if (c->gameObject().IsDestroyed())
            continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy())
            continue;
        out.push_back(t);
    }
}

}  // namespace engine
