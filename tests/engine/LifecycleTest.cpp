/*
 * Records the callbacks a component receives and compares the whole log, so a missing, repeated or
 * misplaced call fails. Objects are made and switched between frames, and Frames then lets the
 * engine run its Start, Update and destruction work. Further tests count physics steps at several
 * frame rates, check transforms across a change of parent and replay seeded random numbers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Probe : Component {
    // Null until a test attaches its log; callbacks that come earlier are dropped by Say.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    int fixedSteps = 0;
    void Say(const char* what) {
        if (log)
            log->push_back(tag + ":" + what);
    }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    // Counted and not logged, since the number of steps in a frame depends on the frame rate.
    void FixedUpdate() override { ++fixedSteps; }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Say(paused ? "Pause" : "Resume"); }
};

class LifecycleTest : public EngineFixture {
protected:
    // Members of this class are destroyed before the base class's destructor runs, so leaving the
    // engine to the base would let those calls write to a dead vector.
    ~LifecycleTest() override { eng.reset(); }  // the scene's OnDestroy calls still write to `log`
    std::vector<std::string> log;
    Probe* Add(GameObject* go, const std::string& tag) {
        // Awake runs inside AddComponent, before the log can be attached; record it by hand.
        auto* p = go->AddComponent<Probe>();
        // On an active object Awake and OnEnable are over by now and never reach the log. On an
        // inactive one they wait for activation and do appear.
        p->log = &log;
        p->tag = tag;
        return p;
    }
};

TEST_F(LifecycleTest, CallbacksInOrderAcrossActivationAndDestruction) {
    auto* parent = Make("parent");
    auto* child = Make("child");
    child->transform().SetParent(&parent->transform());
    Add(child, "c");
    Frames(1);
    // Switching the parent off reaches the child at once, without a frame in between. Start is not
    // repeated when it comes back, so the log holds it once.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    eng->SetAppPaused(true);
    eng->SetAppPaused(true);  // a repeated report changes nothing
    eng->SetAppPaused(false);
    scene().Destroy(parent);
    EXPECT_NE(scene().FindObject("child"), nullptr) << "destruction waits for the end of the frame";
    // The dying object still gets its Update in this frame; OnDisable and OnDestroy follow it.
    Frames(1);
    EXPECT_EQ(scene().FindObject("child"), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Start", "c:Update", "c:OnDisable", "c:OnEnable",
                                             "c:Pause", "c:Resume", "c:Update", "c:OnDisable",
                                             "c:OnDestroy"}));
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivation) {
    auto* go = Make("late");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->log = &log;
    p->tag = "p";
    Frames(2);
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update"}));
}

// 0.02 s of scaled time per physics step, whatever the frame rate.
TEST(PhysicsStepTest, FiftyStepsPerSecondAtAnyFrameRate) {
    for (int fps : {30, 50, 60, 75, 120, 144}) {
        Engine eng(std::make_unique<ManualClock>(fps));
        eng.SetScene(std::make_unique<Scene>("Physics"));
        auto* p = eng.scene().CreateObject("p")->AddComponent<Probe>();
        // One second of frames. At 30 fps a frame spans 1.67 steps and at 144 fps about a third of
        // one, so the remainder has to carry over from frame to frame to reach exactly 50.
        eng.RunFrames(fps);
        EXPECT_EQ(p->fixedSteps, 50) << fps << " fps";
        Time::SetTimeScale(0);
        eng.RunFrames(fps);
        EXPECT_EQ(p->fixedSteps, 50) << "frozen at time scale 0, " << fps << " fps";
    }
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPositionWhenAsked) {
    auto* holder = Make("holder");
    holder->transform().localPosition = {1, 2, 0};
    holder->transform().localScale = {2, 2, 1};
    auto* block = Make("block");
    block->transform().SetPosition({3, 4, 0});
    // Keeping the world position means solving for the local one: ((3 - 1) / 2, (4 - 2) / 2) = (1,
    // 1). The world scale stays 1 although the holder's is 2.
    block->transform().SetParent(&holder->transform(), true);
    EXPECT_FLOAT_EQ(block->transform().position().x, 3);
    EXPECT_FLOAT_EQ(block->transform().position().y, 4);
    EXPECT_FLOAT_EQ(block->transform().localPosition.x, 1);
    EXPECT_FLOAT_EQ(block->transform().lossyScale().x, 1);
    // Without the flag the local values are kept and the world position moves: local (1, 1)
    // becomes world (1, 1).
    block->transform().SetParent(nullptr, false);
    EXPECT_FLOAT_EQ(block->transform().position().x, 1);
    holder->transform().localRotation = 90;
    block->transform().SetParent(&holder->transform(), false);
    EXPECT_NEAR(block->transform().position().x, 1 - 2 * 1, 1e-5);  // (1,1) rotated, scaled, moved
    EXPECT_NEAR(block->transform().position().y, 2 + 2 * 1, 1e-5);
}

TEST_F(LifecycleTest, SeededRandomReplays) {
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::RangeInt(1, 5));
    // The first 20 numbers came from the generator as the fixture left it, so the replay matches
    // only while the fixture starts from this same seed and draws nothing before the test.
    eng->random.Seed(1234);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Random::RangeInt(1, 5), first[static_cast<size_t>(i)]);
    }
    for (int v : first) {
        EXPECT_GE(v, 1);
        // The upper bound is exclusive: RangeInt(1, 5) gives 1 to 4.
        EXPECT_LT(v, 5);
    }
}

}  // namespace

namespace {
// Its Start wakes one object and builds another, like a screen opening a panel.
struct Opener : Component {
    std::vector<std::string>* log = nullptr;
    GameObject* wake = nullptr;
    GameObject* build = nullptr;
    std::function<Probe*(GameObject*, const std::string&)> add;
    void Start() override {
        log->push_back("opener:Start");
        // Awake and OnEnable of the woken object run inside this call, before Start returns.
        wake->SetActive(true);
        add(build, "built");
    }
};

TEST_F(LifecycleTest, StartOrderWhenAStartWakesOrBuildsComponents) {
    auto* opener = Make("opener");
    auto* early = Make("early");  // made before the opener's component: starts a frame later
    auto* sleeper = Make("sleeper");
    auto* built = Make("built");
    early->SetActive(false);
    sleeper->SetActive(false);
    Add(early, "early");
    auto* o = opener->AddComponent<Opener>();
    Add(sleeper, "sleeper");
    o->log = &log;
    o->wake = sleeper;
    o->build = built;
    o->add = [&](GameObject* go, const std::string& tag) { return Add(go, tag); };
    Frames(1);
    // The sleeper was made before the frame and is woken ahead of its turn: it starts now.
    // The component built during the pass waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"opener:Start", "sleeper:Awake", "sleeper:OnEnable",
                                             "sleeper:Start", "sleeper:Update"}));
    log.clear();
    // Nothing woke this one in the first frame. Awake and OnEnable run right here, between frames,
    // and its Start joins the next pass.
    early->SetActive(true);
    Frames(1);
    // All pending Starts run before the first Update of the frame, which is why "built:Start"
    // precedes "early:Update". Within each pass the components go in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"early:Awake", "early:OnEnable", "early:Start",
                                             "built:Start", "early:Update", "sleeper:Update",
                                             "built:Update"}));
}

}  // namespace
