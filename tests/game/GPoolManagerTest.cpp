/*
 * Checks the object pool: which instance a spawn returns, what handing one back resets, and how
 * wrong or nested calls are handled. Pools are told apart by the address of the Prefab, and each
 * counts the instances that are out and those that are idle. Idle instances are inactive and
 * parented to the pool's own object, while spawned ones are active and have no parent. The tests
 * watch enable counts, parents, log lines and the engine's tween and routine counters to confirm
 * this.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Prefab.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/Despawner.h"
#include "game/GPoolManager.h"
#include "support/EngineFixture.h"

using namespace blendrix;
using engine::GameObject;
using engine::Prefab;

namespace {

// Stands in for a pooled block: resets itself in OnEnable and runs a routine.
struct Pooled : engine::Component {
    int enables = 0;
    int ticks = 0;
    // Handing the partner back from OnDisable makes the pool re-enter itself in the middle of a
    // despawn.
    GameObject* partner = nullptr;  // handed back together with this one
    void OnEnable() override { ++enables; }
    void OnDisable() override {
        if (partner != nullptr)
            GPoolManager::instance()->Despawn(partner);
    }
    // The loop never ends by itself, so ticks stops growing only when something outside halts the
    // routine.
    engine::Routine C_Tick() {
        for (;;) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
};

GameObject* BuildPooled(engine::Scene& scene) {
    GameObject* go = scene.CreateObject("Block");
    go->AddComponent<Pooled>();
    return go;
}

GameObject* BuildEffect(engine::Scene& scene) {
    // Built inactive so playOnEnable is set before the first OnEnable; Spawn activates it.
    GameObject* go = scene.CreateObject("Effect");
    go->SetActive(false);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->burstCount = 5;
    // Equal limits give each particle the same 0.2 s life, so the moment the effect dies is
    // predictable.
    ps->lifetimeMin = ps->lifetimeMax = 0.2f;
    ps->playOnEnable = true;
    go->AddComponent<Despawner>()->ps = ps;
    return go;
}

class GPoolManagerTest : public EngineFixture {
protected:
    GPoolManagerTest() {
        holder = Make("PoolManager");
        pool = holder->AddComponent<GPoolManager>();
    }
    // A prefab that was never spawned has no pool yet, and that is reported as zero.
    size_t Spawned(const Prefab& p) const {
        const auto* op = pool->FindPool(&p);
        return op ? op->SpawnedCount() : 0;
    }
    size_t Idle(const Prefab& p) const {
        const auto* op = pool->FindPool(&p);
        return op ? op->IdleCount() : 0;
    }

    Prefab block{"Block", BuildPooled};
    // Uses the same builder as block, which shows that two templates keep separate pools even when
    // their instances look alike.
    Prefab other{"Other", BuildPooled};
    GameObject* holder = nullptr;
    GPoolManager* pool = nullptr;
};

TEST_F(GPoolManagerTest, HandedBackInstanceComesBackReactivatedDetachedAndReset) {
    GameObject* a = pool->Spawn(&block);
    ASSERT_NE(a, nullptr);
    auto* lane = Make("Lane");
    // Moving the instance under another parent makes the later checks meaningful: going back must
    // take it to the holder, and spawning must leave it without a parent.
    a->transform().SetParent(&lane->transform());
    EXPECT_EQ(a->GetComponent<Pooled>()->enables, 1);

    pool->Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), &holder->transform());
    EXPECT_EQ(Idle(block), 1u);
    EXPECT_EQ(Spawned(block), 0u);

    GameObject* again = pool->Spawn(&block);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->transform().parent(), nullptr);
    // The second activation runs OnEnable again, which is what a pooled component relies on to
    // reset itself.
    EXPECT_EQ(again->GetComponent<Pooled>()->enables, 2);
    EXPECT_EQ(Spawned(block), 1u);
    EXPECT_EQ(Idle(block), 0u);
}

TEST_F(GPoolManagerTest, NewCopiesOnlyWhenIdleStackIsEmptyAndLastBackIsFirstOut) {
    GameObject* a = pool->Spawn(&block);
    GameObject* b = pool->Spawn(&block);
    EXPECT_NE(a, b);
    const size_t objects = scene().ObjectCount();
    // a goes back first and b second, so b comes out first. The unchanged object count proves that
    // both spawns reused old instances.
    pool->Despawn(a);
    pool->Despawn(b);
    EXPECT_EQ(pool->Spawn(&block), b);
    EXPECT_EQ(pool->Spawn(&block), a);
    EXPECT_EQ(scene().ObjectCount(), objects);
    EXPECT_EQ(pool->PoolCount(), 1u);
}

TEST_F(GPoolManagerTest, SecondHandBackLogsAndChangesNothing) {
    GameObject* a = pool->Spawn(&block);
    pool->Despawn(a);
    EXPECT_FALSE(Logged("Unknown Despawn Object"));
    const int enables = a->GetComponent<Pooled>()->enables;

    // The instance is already idle. Pushing it a second time would let two later spawns return the
    // same object to two owners.
    pool->Despawn(a);
    EXPECT_TRUE(Logged("Unknown Despawn Object"));
    EXPECT_EQ(Idle(block), 1u);
    EXPECT_EQ(Spawned(block), 0u);
    EXPECT_EQ(a->transform().parent(), &holder->transform());
    EXPECT_EQ(a->GetComponent<Pooled>()->enables, enables);
    // Taken once more, then the stack is empty again: it was pushed only once.
    EXPECT_EQ(pool->Spawn(&block), a);
    EXPECT_NE(pool->Spawn(&block), a);
}

TEST_F(GPoolManagerTest, WrongCallsAreLoggedAndIgnored) {
    GameObject* stranger = Make("Stranger");
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* line;
    };
    const Case cases[] = {
        {"Spawn(null)", [&] { EXPECT_EQ(pool->Spawn(nullptr), nullptr); },
         "Error Unable Spawn null Object"},
        {"Despawn(null)", [&] { pool->Despawn(nullptr); }, "Error Unable Despawn null Object"},
        {"DespawnAll(null)", [&] { pool->DespawnAll(nullptr); },
         "Error Unable Despawn null Object"},
        {"Despawn(stranger)", [&] { pool->Despawn(stranger); }, "Unknown Despawn Object"},
        {"DespawnAll(unknown)", [&] { pool->DespawnAll(&other); }, "Unknown Despawn Object"},
    };
    for (const Case& c : cases) {
        // The log is emptied before each case, because several cases share a line and an earlier
        // one could otherwise satisfy a later check.
        logged.clear();
        c.call();
        EXPECT_TRUE(Logged(c.line)) << c.name;
    }
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(stranger->transform().parent(), nullptr);
    // Refused calls must not leave an empty pool behind for a template they merely asked about.
    EXPECT_EQ(pool->PoolCount(), 0u);

    // A template without a builder yields null and a log line naming the template.
    Prefab empty{"Empty", nullptr};
    EXPECT_EQ(pool->Spawn(&empty), nullptr);
    EXPECT_TRUE(Logged("Unable to create an instance of Empty"));
}

TEST_F(GPoolManagerTest, DespawnAllTakesOneTemplateDespawnEverythingTakesAll) {
    GameObject* b1 = pool->Spawn(&block);
    GameObject* b2 = pool->Spawn(&block);
    GameObject* o1 = pool->Spawn(&other);

    pool->DespawnAll(&block);
    EXPECT_FALSE(b1->activeSelf());
    EXPECT_FALSE(b2->activeSelf());
    EXPECT_TRUE(o1->activeSelf());
    EXPECT_EQ(Idle(block), 2u);
    EXPECT_EQ(Spawned(other), 1u);

    // This reuses an idle block instead of building one, so the holder ends with three children:
    // two blocks and one other.
    pool->Spawn(&block);
    pool->DespawnEverything();
    EXPECT_EQ(Spawned(block), 0u);
    EXPECT_EQ(Spawned(other), 0u);
    EXPECT_EQ(Idle(block), 2u);
    EXPECT_EQ(Idle(other), 1u);
    EXPECT_EQ(holder->transform().childCount(), 3);
}

TEST_F(GPoolManagerTest, CallbackHandingBackAnotherInstanceDuringDespawnAll) {
    GameObject* a = pool->Spawn(&block);
    GameObject* b = pool->Spawn(&block);
    a->GetComponent<Pooled>()->partner = b;
    // While a is being disabled it hands back b, which is still due in the same sweep, so the
    // sweep has to notice that b is already idle. The expected silence in the log also depends on
    // a being reached before b, since in the other order a's callback would hand back an idle b.
    pool->DespawnAll(&block);
    EXPECT_EQ(Spawned(block), 0u);
    EXPECT_EQ(Idle(block), 2u);  // b handed back once, not twice
    EXPECT_FALSE(Logged("Unknown Despawn Object"));
}

TEST_F(GPoolManagerTest, HandingBackStopsRoutinesAndKillsTweensWithoutCompleting) {
    GameObject* a = pool->Spawn(&block);
    auto* p = a->GetComponent<Pooled>();
    p->StartRoutine(p->C_Tick());
    bool completed = false;
    engine::DOMoveX(a->transform(), 10, 1).OnComplete([&completed] { completed = true; });
    Frames(3);
    const int ticks = p->ticks;
    const float x = a->transform().position().x;
    // Both the routine and the tween must be seen running first, or finding them unchanged later
    // would prove nothing.
    EXPECT_GT(ticks, 0);
    EXPECT_GT(x, 0);

    pool->Despawn(a);
    Frames(90);
    EXPECT_EQ(p->ticks, ticks);
    // The move is cut off where it stands. Completing it would run a callback for an object that
    // is already back in the pool.
    EXPECT_FALSE(completed);
    EXPECT_EQ(scene().tweens().LiveCount(), 0u);
    EXPECT_EQ(scene().routines().RunningCount(), 0u);
}

TEST_F(GPoolManagerTest, InstanceDestroyedWithItsParentIsForgotten) {
    GameObject* a = pool->Spawn(&block);
    GameObject* idle = pool->Spawn(&block);
    pool->Despawn(idle);
    auto* lane = Make("Lane");
    a->transform().SetParent(&lane->transform());
    scene().Destroy(lane);
    Frames(1);
    EXPECT_EQ(Spawned(block), 0u);
    // Had the pool kept a's pointer, this sweep would touch a destroyed object.
    pool->DespawnEverything();
    EXPECT_EQ(pool->Spawn(&block), idle);

    // The manager going first leaves handed-out instances safe to destroy later.
    scene().Destroy(holder);
    Frames(1);
    // This instance was spawned again just above, so it is out and has no parent, and destroying
    // the holder did not take it along.
    scene().Destroy(idle);
    Frames(1);
}

TEST_F(GPoolManagerTest, DespawnerHandsBackAFinishedEffect) {
    Prefab effect{"Effect", BuildEffect};
    GameObject* e = pool->Spawn(&effect);
    auto* ps = e->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(ps->IsAlive());
    // Six frames in, the particles are still alive, so the effect must not go back yet. The half
    // second after that outlasts their 0.2 s.
    Frames(6);
    EXPECT_TRUE(e->activeSelf());
    Seconds(0.5);
    EXPECT_FALSE(e->activeSelf());
    EXPECT_EQ(Idle(effect), 1u);

    // Spawned again it plays again and stays out while alive.
    EXPECT_EQ(pool->Spawn(&effect), e);
    EXPECT_TRUE(ps->IsAlive());
    Frames(2);
    EXPECT_TRUE(e->activeSelf());
}

}  // namespace
