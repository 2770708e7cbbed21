// One engine frame with a busy scene: 100 sprites, 300 live tweens, 50 waiting routines.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// The endless loop keeps the load constant: if a long run passes 1000 seconds of engine time, the
// routine just waits again instead of finishing.
struct Waiter : engine::Component {
    engine::Routine C_Wait() {
        for (;;)
            co_await engine::WaitForSeconds(1000);
    }
};

struct BusyScene {
    BusyScene() : eng(std::make_unique<engine::ManualClock>(60), 1) {
        engine::Log::SetEnabled(false);
        eng.SetScene(std::make_unique<engine::Scene>("Bench"));
        engine::Scene& s = eng.scene();
        s.CreateObject("Camera")->AddComponent<engine::Camera>();
        for (int i = 0; i < 100; ++i) {
            engine::GameObject* go = s.CreateObject("Sprite");
            // A grid of ten columns and ten rows. Integer division picks the row, so i = 37 lands
            // in column 7, row 3, at x = -2.5 + 3.5 = 1.0 and y = -4 + 2.4 = -1.6.
            go->transform().SetPosition({-2.5f + (i % 10) * 0.5f, -4 + (i / 10) * 0.8f, 0});
            auto* sprite = go->AddComponent<engine::SpriteRenderer>();
            sprite->kind = engine::SpriteKind::RoundedRect;
            sprite->size = {1.035f, 0.57f};
            sprite->cornerRadius = 0.1f;
            // Neighbours cycle through orders 0, 1 and 2, so the sorting order differs from the
            // order of creation.
            sprite->sortingOrder = i % 3;
            // Three endless tweens each: position, scale, colour.
            engine::DOLocalMoveY(go->transform(), 1, 2).SetLoops(-1, engine::LoopType::Yoyo);
            engine::DOScale(go->transform(), 1.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
            engine::DOFade(*sprite, 0.5f, 1).SetLoops(-1, engine::LoopType::Yoyo);
            // Only the first five rows get a waiter, which gives the 50 routines.
            if (i < 50) {
                auto* w = go->AddComponent<Waiter>();
                w->StartRoutine(w->C_Wait());
            }
        }
        // Runs before either benchmark enters its timed loop, so what the first frames do once for
        // new objects stays out of the numbers.
        eng.RunFrames(2);
    }
    engine::Engine eng;
    engine::SceneRenderer renderer;
    engine::NullRenderBackend backend;
};

void BM_EngineFrame(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state)
        scene.eng.RunFrame();
    // Read after the loop, as a check on the load: 300 tweens and 50 routines mean that nothing
    // ended while frames were being timed.
    state.counters["tweens"] = static_cast<double>(scene.eng.scene().tweens().LiveCount());
    state.counters["routines"] = static_cast<double>(scene.eng.scene().routines().RunningCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameAndDrawList(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state) {
        scene.eng.RunFrame();
        // Same scene and frame as BM_EngineFrame, so the difference between the two results is the
        // cost of this call.
        scene.renderer.Render(scene.eng.scene(), scene.backend);
    }
}
BENCHMARK(BM_EngineFrameAndDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
