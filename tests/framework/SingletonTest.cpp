/*
 * Checks the three singleton bases and how long their instances live. MonoSingleton only finds a
 * component already in the scene, SingletonMono creates one when it finds none, and Singleton
 * holds a plain object tied to the engine. The tests replace the scene, destroy objects and
 * restart the engine to show that instance() does not hand out a leftover.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "engine/Clock.h"
#include "framework/MainThreadDispatcher.h"
#include "framework/MonoSingleton.h"
#include "framework/Singleton.h"
#include "framework/SingletonMono.h"
#include "support/EngineFixture.h"

using namespace blendrix;

namespace {

struct SceneManagerStub : MonoSingleton<SceneManagerStub> {};
struct AutoManager : SingletonMono<AutoManager> {};
struct NamedManager : SingletonMono<NamedManager> {
    // Replaces the type name in the created object's name, giving "[@Tracking]".
    static const char* SingletonName() { return "Tracking"; }
};
class Settings : public Singleton<Settings> {
public:
    int volume = 0;

private:
    // The constructor is private, so the base needs friendship to create the one instance.
    friend class Singleton<Settings>;
    Settings() = default;
};

class SingletonTest : public EngineFixture {};

TEST_F(SingletonTest, MonoSingletonFindsInactiveManagerAndCachesItInTheScene) {
    auto* go = Make("Managers");
    auto* manager = go->AddComponent<SceneManagerStub>();
    // The lookup has to include inactive objects, as a manager may sit on one that is switched
    // off.
    go->SetActive(false);
    EXPECT_EQ(SceneManagerStub::instance(), manager);
    EXPECT_EQ(scene().CachedSingleton(typeid(SceneManagerStub)), manager);

    // A second one does not replace the cached first.
    Make("Other")->AddComponent<SceneManagerStub>();
    EXPECT_EQ(SceneManagerStub::instance(), manager);
}

TEST_F(SingletonTest, MonoSingletonIsNullWithAWarningWhenMissing) {
    EXPECT_EQ(SceneManagerStub::instance(), nullptr);
    EXPECT_TRUE(Logged("No SceneManagerStub in scene Test"));
    // A failed lookup must leave the scene empty, unlike SingletonMono, which would add an object.
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(SingletonTest, MonoSingletonCacheGoesWithTheSceneAndTheObject) {
    auto* first = Make("A")->AddComponent<SceneManagerStub>();
    ASSERT_EQ(SceneManagerStub::instance(), first);

    eng->SetScene(std::make_unique<engine::Scene>("X"));
    // Null shows that the cached pointer from the old scene was not reused.
    EXPECT_EQ(SceneManagerStub::instance(), nullptr);
    auto* second = Make("B")->AddComponent<SceneManagerStub>();
    EXPECT_EQ(SceneManagerStub::instance(), second);

    // The instance was cached just above, so this checks that destroying its object clears the
    // cache within a frame.
    scene().Destroy(&second->gameObject());
    Frames(1);
    EXPECT_EQ(SceneManagerStub::instance(), nullptr);
}

TEST_F(SingletonTest, SingletonMonoCreatesNamedObjectOnFirstAccess) {
    AutoManager* created = AutoManager::instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name, "[@AutoManager]");
    EXPECT_EQ(AutoManager::I(), created);
    // The second access through I() must not have created another object.
    EXPECT_EQ(scene().ObjectCount(), 1u);

    EXPECT_EQ(MainThreadDispatcher::instance()->gameObject().name, "[@MainThreadDispatcher]");
    EXPECT_EQ(NamedManager::instance()->gameObject().name, "[@Tracking]");
}

TEST_F(SingletonTest, SingletonMonoPrefersOneAlreadyInTheScene) {
    auto* go = Make("Placed");
    auto* placed = go->AddComponent<AutoManager>();
    go->SetActive(false);
    EXPECT_EQ(AutoManager::instance(), placed);
    // Still one object: the inactive placed one was used and none was created beside it.
    EXPECT_EQ(scene().ObjectCount(), 1u);

    eng->SetScene(std::make_unique<engine::Scene>("X"));
    AutoManager* fresh = AutoManager::instance();
    EXPECT_NE(fresh, nullptr);
    // A non-null pointer alone could be stale; its scene shows that it belongs to the new one.
    EXPECT_EQ(&fresh->gameObject().scene(), &scene());
}

TEST_F(SingletonTest, PlainSingletonLivesAsLongAsTheEngine) {
    Settings* s = Settings::instance();
    ASSERT_NE(s, nullptr);
    s->volume = 7;
    EXPECT_EQ(Settings::instance(), s);

    // Survives a scene change, not an engine change.
    eng->SetScene(std::make_unique<engine::Scene>("X"));
    EXPECT_EQ(Settings::instance()->volume, 7);
    // With no engine running, instance() returns null and does not create an object.
    eng.reset();
    EXPECT_EQ(Settings::instance(), nullptr);
    eng = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(60), 1);
    // Back to the default 0 and not 7, so the new engine got a new object.
    EXPECT_EQ(Settings::instance()->volume, 0);
}

}  // namespace
