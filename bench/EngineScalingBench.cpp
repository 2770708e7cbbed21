// How engine bookkeeping grows with the object count: destroying n objects in one
// frame, killing the tweens of n targets, n routines each waiting on another, and
// deactivating n objects that own routines. Compare the 1024 and 4096 rows: linear
// paths grow about 4x.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

struct Worker : engine::Component {
    engine::Routine C_Sleep() {
        for (;;)
            co_await engine::WaitForSeconds(1000);
    }
    engine::Routine C_WaitOn(engine::RoutineHandle other) {
        co_await engine::WaitForRoutine(other);
    }
};

// n objects, each with a worker, two tweens on its transform and one sleeping routine.
struct Crowd {
    explicit Crowd(int n) : eng(std::make_unique<engine::ManualClock>(60), 1) {
        engine::Log::SetEnabled(false);
        eng.SetScene(std::make_unique<engine::Scene>("Bench"));
        engine::Scene& s = eng.scene();
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = s.CreateObject("Obj");
            auto* w = go->AddComponent<Worker>();
            engine::DOLocalMoveY(go->transform(), 1, 2).SetLoops(-1, engine::LoopType::Yoyo);
            engine::DOScale(go->transform(), 1.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
            objects.push_back(go);
            workers.push_back(w);
        }
        eng.RunFrames(1);
        for (Worker* w : workers)
            sleepers.push_back(w->StartRoutine(w->C_Sleep()));
        eng.RunFrames(1);
    }
    engine::Engine eng;
    std::vector<engine::GameObject*> objects;
    std::vector<Worker*> workers;
    std::vector<engine::RoutineHandle> sleepers;
};

void BM_DestroyAll(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>(n);
        state.ResumeTiming();
        for (engine::GameObject* go : crowd->objects)
            crowd->eng.scene().Destroy(go);
        crowd->eng.scene().ProcessDestroys();
        state.PauseTiming();
        crowd.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DestroyAll)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_KillTweensOfEach(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>(n);
        state.ResumeTiming();
        for (engine::GameObject* go : crowd->objects)
            crowd->eng.scene().tweens().KillTweensOf(&go->transform());
        state.PauseTiming();
        crowd.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KillTweensOfEach)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

// Every frame each waiter asks whether the routine it waits on still runs.
void BM_RoutineWaitFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Crowd crowd(n);
    for (int i = 0; i < n; ++i)
        crowd.workers[i]->StartRoutine(crowd.workers[i]->C_WaitOn(crowd.sleepers[(i * 7) % n]));
    for (auto _ : state) {
        ++crowd.eng.time.frameCount;  // a new frame, without the tweens' cost
        crowd.eng.scene().routines().Tick(crowd.eng.time);
    }
}
BENCHMARK(BM_RoutineWaitFrame)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

// Deactivating each object stops its owner's routines.
void BM_DeactivateAll(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>(n);
        state.ResumeTiming();
        for (engine::GameObject* go : crowd->objects)
            go->SetActive(false);
        state.PauseTiming();
        crowd.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeactivateAll)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
