/*
 * Lends out instances of templates and takes them back for reuse. Spawn finds or adds the
 * template's pool, takes an instance from it and activates it; Despawn and its bulk variants all
 * end in DespawnAndReset, which puts the instance back on the idle stack. Activating and
 * deactivating run callbacks that may call back into the pool, so the loops and the order of steps
 * here allow for pools and instances changing midway.
 */
#include "game/GPoolManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/tween/TweenManager.h"

namespace blendrix {

using engine::GameObject;
using engine::Prefab;

// Rides on every instance the pool builds, so an instance destroyed with some parent
// is dropped from its pool instead of being left there dangling.
class GPoolManager::PoolLink : public engine::Component {
public:
    explicit PoolLink(GPoolManager* manager) : manager(manager) {}
    void OnDestroy() override {
        if (manager != nullptr)
            manager->Forget(&gameObject());
    }
    // Not owned. Null once the manager has been destroyed, which turns OnDestroy into a no-op.
    GPoolManager* manager;
};

GPoolManager::ObjectPool::ObjectPool(const Prefab* prefab, GPoolManager& owner)
    : _gameObject(prefab), owner(&owner) {}

GameObject* GPoolManager::ObjectPool::Get() {
    GameObject* instance = nullptr;
    if (!_objectPool.empty()) {
        instance = _objectPool.back();
        _objectPool.pop_back();
    } else {
        instance = Create();
        if (instance == nullptr) {
            engine::Log::Warning("Unable to create an instance of " + _gameObject->name());
            return nullptr;
        }
    }
    _spawned.push_back(instance);
    return instance;
}

// An instance that is not handed out is ignored. Otherwise a second return would put it on the
// idle stack twice, and two later callers would get the same object.
void GPoolManager::ObjectPool::Push(GameObject* instance) {
    auto it = std::find(_spawned.begin(), _spawned.end(), instance);
    if (it == _spawned.end())
        return;
    _spawned.erase(it);
    _objectPool.push_back(instance);
}

bool GPoolManager::ObjectPool::Check(const GameObject* instance) const {
    return std::find(_spawned.begin(), _spawned.end(), instance) != _spawned.end();
}

std::vector<GameObject*>& GPoolManager::ObjectPool::GetSpawned(
    std::vector<GameObject*>& buffer) const {
    buffer.assign(_spawned.begin(), _spawned.end());
    return buffer;
}

GameObject* GPoolManager::ObjectPool::Create() {
    GameObject* instance = _gameObject->Instantiate(owner->gameObject().scene());
    if (instance != nullptr)
        instance->AddComponent<PoolLink>(owner);
    return instance;
}

// Tries both lists, since the instance may be idle or handed out; erasing a missing one does
// nothing.
void GPoolManager::ObjectPool::Forget(const GameObject* instance) {
    std::erase(_spawned, instance);
    std::erase(_objectPool, instance);
}

GPoolManager::GPoolManager() = default;
GPoolManager::~GPoolManager() = default;

// Matches by address, so two templates with equal content still get separate pools.
GPoolManager::ObjectPool* GPoolManager::PoolOf(const Prefab* prefab) {
    for (auto& pool : m_Pools) {
        if (pool->gameObject() == prefab)
            return pool.get();
    }
    return nullptr;
}

const GPoolManager::ObjectPool* GPoolManager::FindPool(const Prefab* prefab) const {
    for (const auto& pool : m_Pools) {
        if (pool->gameObject() == prefab)
            return pool.get();
    }
    return nullptr;
}

GameObject* GPoolManager::Spawn(const Prefab* prefab) {
    if (prefab == nullptr) {
        engine::Log::Error("Error Unable Spawn null Object");
        return nullptr;
    }
    ObjectPool* pool = PoolOf(prefab);
    if (pool == nullptr) {
        m_Pools.push_back(std::make_unique<ObjectPool>(prefab, *this));
        pool = m_Pools.back().get();
    }
    GameObject* instance = pool->Get();
    if (instance == nullptr)
        return nullptr;
    // Activation first: the instance's OnEnable resets it (blocks rely on this).
    instance->SetActive(true);
    // A reused instance is still parented under this object while its OnEnable runs, so OnEnable
    // must not count on its final parent.
    instance->transform().SetParent(nullptr);
    return instance;
}

// Check only looks at handed-out instances, so one that is already idle or was not built here
// matches no pool and just logs a warning.
void GPoolManager::Despawn(GameObject* instance) {
    if (instance == nullptr) {
        engine::Log::Error("Error Unable Despawn null Object");
        return;
    }
    bool found = false;
    // By index: the instance's OnDisable may spawn and add a pool.
    for (size_t i = 0; i < m_Pools.size(); ++i) {
        if (m_Pools[i]->Check(instance)) {
            DespawnAndReset(*m_Pools[i], instance);
            found = true;
        }
    }
    if (!found)
        engine::Log::Warning("Unknown Despawn Object");
}

void GPoolManager::DespawnAll(const Prefab* prefab) {
    if (prefab == nullptr) {
        engine::Log::Error("Error Unable Despawn null Object");
        return;
    }
    ObjectPool* pool = PoolOf(prefab);
    if (pool == nullptr) {
        engine::Log::Warning("Unknown Despawn Object");
        return;
    }
    DespawnPool(*pool);
}

void GPoolManager::DespawnEverything() {
    // The size is read on each pass, so a pool added by a callback is emptied too. An instance
    // spawned into a pool already passed stays out.
    for (size_t i = 0; i < m_Pools.size(); ++i)
        DespawnPool(*m_Pools[i]);
}

void GPoolManager::DespawnPool(ObjectPool& pool) {
    // The buffer is taken out while in use, so an OnDisable that despawns more (and
    // fills m_Buffer again) cannot pull it from under this loop.
    std::vector<GameObject*> buffer;
    buffer.swap(m_Buffer);
    pool.GetSpawned(buffer);
    for (GameObject* instance : buffer) {
        if (pool.Check(instance))  // a callback may have handed it back already
            DespawnAndReset(pool, instance);
    }
    buffer.clear();
    // Gives the grown storage back for the next call; what a nested call left in m_Buffer is freed
    // with the local.
    m_Buffer.swap(buffer);
}

// The order matters. OnDisable runs first, so tweens it starts on the instance are killed as well.
// Push comes last: until then the instance is not idle, so a Spawn made from OnDisable cannot hand
// out this half-reset object.
void GPoolManager::DespawnAndReset(ObjectPool& pool, GameObject* instance) {
    if (instance == nullptr)
        return;
    instance->SetActive(false);
    gameObject().scene().tweens().KillObject(instance);
    instance->transform().SetParent(&transform());
    pool.Push(instance);
}

void GPoolManager::Forget(const GameObject* instance) {
    for (auto& pool : m_Pools)
        pool->Forget(instance);
}

void GPoolManager::OnDestroy() {
    // Handed-out instances may outlive this object by some frames; their links must not
    // call back into it.
    for (auto& pool : m_Pools) {
        // Idle instances carry a link as well, so both lists are walked.
        for (const auto* list : {&pool->_spawned, &pool->_objectPool}) {
            for (GameObject* instance : *list) {
                if (auto* link = instance->GetComponent<PoolLink>())
                    link->manager = nullptr;
            }
        }
    }
}

}  // namespace blendrix
