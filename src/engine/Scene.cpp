/*
 * Creates a scene's objects, runs their callbacks each frame and takes them apart again.
 * Components carry an increasing order number, and the lists a frame walks keep that order. Two
 * counters date the cached indices of live members: `membership` changes when components join or
 * leave, `activity` when something is switched on or off. Destroy only queues an object;
 * ProcessDestroys, the last step of Frame, runs its callbacks, unlinks it from each list and then
 * frees it, so pointers used earlier in the frame stay valid until that step.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_set>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/InputModule.h"
#include "engine/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Scene::Scene(std::string name)
    : name_(std::move(name)), tweens_(std::make_unique<TweenManager>()) {}

Scene::~Scene() {
    // From here on FindObjectOfType and FindObjectsOfType find nothing, so callbacks run below
    // cannot pick up objects that are going away.
    tearingDown = true;
    routines_.StopAndDestroyAll();
    tweens_->Clear();
    for (auto& o : objects)
        o->destroyed = true;
    // Walks a copy, because callbacks run by the refresh could change the root list and invalidate
    // its iterators.
    for (Transform* root : std::vector<Transform*>(rootTransforms)) {
        root->gameObject().RefreshActiveInHierarchy();
    }
    for (Component* c : components) {
        if (c->awoken)
            c->OnDestroy();
    }
    // Runs again because the callbacks above could have started routines; their frames must go
    // while the objects still exist.
    routines_.StopAndDestroyAll();
    components.clear();
    membership = NextMembership();
    singletons.Clear();
    objects.clear();
}

// Needs a fully constructed component: the dynamic_cast here and the typeid in Callers::Add read
// its dynamic type. Appending with a growing `order` keeps `components` sorted, which the binary
// search in AllOfType relies on.
void Scene::RegisterComponent(Component* c) {
    c->order = nextOrder++;
    components.push_back(c);
    membership = NextMembership();
    if (dynamic_cast<InputModule*>(c) != nullptr)
        inputModules.push_back(c);
    updating.Add(c);
    fixedUpdating.Add(c);
    lateUpdating.Add(c);
}

// Reads through both pointers, so a component must leave `unstarted` before it is freed. Orders
// are unique within a scene, so the set never takes two components for the same one.
bool Scene::ByOrder::operator()(const Component* a, const Component* b) const {
    return a->order < b->order;
}

void Scene::Callers::Add(Component* c) {
    if (!idleTypes.count(typeid(*c)))
        list.push_back(c);
}

// Runs after a walk, not during it, because erasing would shift the indices still in use. One idle
// component condemns its whole type: if one of 500 ran the base no-op, all 500 leave, and Add
// turns later ones away. The shorter list also makes ForEachLive rebuild its indices, as its size
// no longer matches.
void Scene::Callers::DropIdle(bool Component::*idle) {
    if (!sawIdle)
        return;
    sawIdle = false;
    for (Component* c : list) {
        if (c->*idle)
            idleTypes.insert(typeid(*c));
    }
    std::erase_if(list, [&](Component* c) { return c->*idle || idleTypes.count(typeid(*c)) > 0; });
}

GameObject* Scene::CreateObject(std::string objectName, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(objectName));
    GameObject* go = owned.get();
    objects.push_back(std::move(owned));
    // Starts as a root even when a parent is given, since SetParent takes it out of the list it is
    // in. Passing false keeps the local values, which then count relative to the parent.
    rootTransforms.push_back(&go->transform());
    if (parent != nullptr)
        go->transform().SetParent(parent, false);
    return go;
}

void Scene::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyed)
        return;
    // The set drops repeated requests, while the vector keeps the order in which they came.
    if (pendingSet.insert(object).second)
        pendingDestroy.push_back(object);
}

// Searches in creation order, so the oldest of several active objects with the same name is
// returned.
GameObject* Scene::FindObject(const std::string& objectName) const {
    for (const auto& o : objects) {
        if (o->activeInHierarchy() && o->name == objectName)
            return o.get();
    }
    return nullptr;
}

bool& Scene::DestroyedFlag(GameObject& go) {
    return go.destroyed;
}

namespace {
// Marks as it collects, so a child queued beside its parent is taken once.
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out, bool& flag(GameObject&)) {
    if (flag(go))
        return;
    flag(go) = true;
    out.push_back(&go);
    for (Transform* c : go.transform().children())
        CollectSubtree(c->gameObject(), out, flag);
}
}  // namespace

// Loops because OnDisable or OnDestroy may destroy more objects. If A's OnDestroy destroys B, B
// lands in the emptied queue and forms the next batch. Swapping the queue out first keeps such
// additions from disturbing the batch being walked.
void Scene::ProcessDestroys() {
    while (!pendingDestroy.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy);
        pendingSet.clear();
        std::vector<GameObject*> doomed;
        for (GameObject* go : batch)
            CollectSubtree(*go, doomed, DestroyedFlag);
        for (GameObject* go : batch)
            go->RefreshActiveInHierarchy();  // OnDisable, routines stop
        std::unordered_set<Component*> doomedComponents;
        for (GameObject* go : doomed) {
            for (auto& c : go->components_) {
                doomedComponents.insert(c.get());
                if (c->awoken)
                    c->OnDestroy();
            }
            // Each object of the subtree is in `doomed`, so its own links are enough.
            tweens_->KillLinkedTo(go);
        }
        // One pass per list that loses members, not one search per object.
        std::unordered_set<Transform*> detached;
        std::unordered_set<Transform*> parents;  // null: the root list
        for (GameObject* go : batch) {
            Transform* parent = go->transform().parent();
            // Only the top of a doomed subtree has to leave a surviving list. With A and its child
            // B both in the batch, B's parent is already marked destroyed, so only A is detached.
            if (parent == nullptr || !parent->gameObject().destroyed) {
                detached.insert(&go->transform());
                parents.insert(parent);
            }
        }
        for (Transform* parent : parents) {
            std::erase_if(parent ? parent->children_ : rootTransforms,
                          [&](Transform* t) { return detached.count(t) > 0; });
        }
        // Must come before the objects are freed, because the set compares `order` through its
        // pointers.
        for (Component* c : doomedComponents)
            unstarted.erase(c);
        // Every doomed object, and no other, is marked destroyed by now: a flag to read
        // per member instead of a hash lookup, over lists of thousands.
        for (auto* list : {&components, &inputModules, &updating.list, &fixedUpdating.list,
                           &lateUpdating.list}) {
            std::erase_if(*list, [](const Component* c) { return c->owner->destroyed; });
        }
        // AllOfType only appends newer components after a change, so without these hooks its lists
        // would keep pointers to freed ones.
        for (const RemovalHook& hook : RemovalHooks())
            hook(id, doomedComponents);
        membership = NextMembership();
        singletons.ForEachValue([&](Component*& c) {
            if (doomedComponents.count(c) > 0)
                c = nullptr;
        });
        // Stopped routines lose their frames before the objects their locals may refer to are
        // freed on the next line.
        routines_.Collect();
        std::erase_if(objects, [](const auto& o) { return o->destroyed; });
    }
}

template <class Fn>
void Scene::ForEachLive(const std::vector<Component*>& list, LiveMembers& live, Fn&& fn) {
    auto isLive = [](const Component* c) { return c->enabled_ && c->owner->activeInHierarchy_; };
    // The indices are reused only if all three values match. The size catches what DropIdle
    // removed, which changes neither counter.
    if (live.activity != activity || live.membership != membership || live.size != list.size()) {
        live.indices.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            if (isLive(list[i]))
                live.indices.push_back(static_cast<uint32_t>(i));
        }
        live.activity = activity;
        live.membership = membership;
        live.size = list.size();
    }
    // Fixing the end here leaves members added by a call to the next walk. Access is by index
    // because such an addition may reallocate the list.
    const size_t end = list.size();
    const uint64_t before = activity;
    size_t k = 0;
    for (; k < live.indices.size() && activity == before; ++k)
        fn(*list[live.indices[k]]);
    if (k == live.indices.size())
        return;
    // A call switched something on or off: the rest of the list is looked at member by
    // member, as it stands at each one's turn.
    for (size_t i = live.indices[k]; i < end; ++i) {
        Component* c = list[i];
        if (isLive(c))
            fn(*c);
    }
}

template <class Call>
void Scene::RunCallers(Callers& callers, bool Component::*idle, Call&& call) {
    ForEachLive(callers.list, callers.live, [&](Component& c) {
        // A component activated after this frame's Start pass is live but not started; it gets no
        // update callback until its Start has run.
        if (!c.started)
            return;
        call(c);
        if (c.*idle)
            callers.sawIdle = true;
    });
    callers.DropIdle(idle);
}

void Scene::Frame(TimeState& time, const Input& input) {
    // In creation order; one activated by an earlier Start still starts in this pass,
    // one created during it waits for the next frame. One not live here leaves the
    // queue until it is activated again.
    const uint64_t createdBefore = nextOrder;
    // The set is sorted by order, so the first component created during this pass ends the loop.
    for (auto it = unstarted.begin(); it != unstarted.end() && (*it)->order < createdBefore;) {
        Component& c = **it;
        if (!c.started && c.enabled_ && c.owner->activeInHierarchy_) {
            c.started = true;
            c.Start();
        }
        it = unstarted.erase(it);  // after Start: what it queued behind itself is next
    }
    // With 50000 microseconds accumulated this runs twice and leaves 10000 for later frames; with
    // less than 20000 it does not run.
    while (time.fixedAccumulatorMicros >= TimeState::FIXED_STEP_MICROS) {
        time.fixedAccumulatorMicros -= TimeState::FIXED_STEP_MICROS;
        RunCallers(fixedUpdating, &Component::noFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    }
    for (const PointerEvent& e : input.FrameEvents()) {
        // The static_cast holds because RegisterComponent lists only components that dynamic_cast
        // found to be an InputModule.
        ForEachLive(inputModules, liveInputModules,
                    [&](Component& c) { static_cast<InputModule&>(c).ProcessPointer(e); });
    }
    for (const ScrollEvent& e : input.FrameScrolls()) {
        ForEachLive(inputModules, liveInputModules,
                    [&](Component& c) { static_cast<InputModule&>(c).ProcessScroll(e); });
    }
    RunCallers(updating, &Component::noUpdate, [](Component& c) { c.Update(); });
    routines_.Tick(time);
    tweens_->Update(MicrosToSeconds(time.scaledDeltaMicros),
                    MicrosToSeconds(time.unscaledDeltaMicros));
    RunCallers(lateUpdating, &Component::noLateUpdate, [](Component& c) { c.LateUpdate(); });
    ProcessDestroys();
}

// Takes the minimum of all wake times and stops at 0, which nothing can undercut. With routines
// due in 500000, no tween waiting (NO_WAKE) and a component due in 16000, the result is 16000.
int64_t Scene::NextWakeMicros(const TimeState& time) const {
    int64_t next = std::min(routines_.NextWakeMicros(time), tweens_->NextWakeMicros(time));
    for (const Component* c : components) {
        if (next == 0)
            return 0;
        if (!c->enabled_ || !c->owner->activeInHierarchy_ || c->owner->destroyed)
            continue;
        if (!c->started)
            return 0;  // starts in the next frame
        next = std::min(next, c->WakeInMicros(time));
    }
    return next;
}

// Reaches live components even if they have not started, unlike the update callbacks, which
// RunCallers holds back.
void Scene::BroadcastApplicationPause(bool paused) {
    ForEachLive(components, liveComponents, [&](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::BroadcastApplicationFocus(bool focused) {
    ForEachLive(components, liveComponents, [&](Component& c) { c.OnApplicationFocus(focused); });
}

std::vector<Scene::RemovalHook>& Scene::RemovalHooks() {
    static auto& hooks = *new std::vector<RemovalHook>();  // asked at exit too
    return hooks;
}

void Scene::AddRemovalHook(RemovalHook hook) {
    RemovalHooks().push_back(std::move(hook));
}

// One counter serves all scenes, for ids as well as memberships. It starts at 1, so the 0 in a
// fresh LiveMembers or AllOfType cache matches no scene.
uint64_t Scene::NextMembership() {
    static uint64_t last = 0;
    return ++last;
}

// Null means either that nothing was cached or that ProcessDestroys cleared the entry when its
// component was destroyed.
Component* Scene::CachedSingleton(std::type_index type) const {
    Component* const* cached = singletons.Find(type);
    return cached != nullptr ? *cached : nullptr;
}

void Scene::CacheSingleton(std::type_index type, Component* instance) {
    singletons.Set(type, instance);
}

}  // namespace engine
