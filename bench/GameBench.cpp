// The board under load: a frame during a long merge chain on a full board, and how fast
// the headless driver fast-forwards play.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "data/GameData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/Block.h"
#include "game/GPoolManager.h"
#include "game/GameManager.h"
#include "platform/PreferenceStore.h"

namespace {

using blendrix::GameManager;

struct Game {
    Game() {
        blendrix::Options options;
        options.seed = 3;
        app =
            std::make_unique<blendrix::GameApp>(options, std::make_unique<engine::ManualClock>(60));
        blendrix::GameData::Store().SetInt("finishTutorial", 1);
        app->OpenScene();
        engine::Log::SetEnabled(false);
        app->engine().RunFrames(2);
        gm().SetState(blendrix::State::Playing);
    }
    GameManager& gm() { return *GameManager::instance(); }
    void Put(int col, int row, int value) { gm().PlaceBlock(col, row, value); }
    // Ten rows in every column; column 0 is a staircase 10,9,...,3 and a 2 is shot under it.
    void FullBoardWithAChain() {
        gm().Restart();
        gm().SetState(blendrix::State::Playing);
        app->engine().RunFrames(15);  // the preview hand-over
        for (int row = 0; row < 9; ++row)
            Put(0, row, 10 - row);
        for (int col = 1; col < 4; ++col) {
            for (int row = 0; row < 10; ++row)
                Put(col, row, 1 + (row + col) % 2 * 2);
        }
        gm().SetCurrentValue(2);
        gm().Shoot(0, 9);
    }
    std::unique_ptr<blendrix::GameApp> app;
};

void BM_FrameDuringLongChain(benchmark::State& state) {
    Game game;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!game.gm().IsDoingAnimShoot()) {
            state.PauseTiming();
            game.FullBoardWithAChain();
            state.ResumeTiming();
        }
        game.app->engine().RunFrame();
        ++frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_FrameDuringLongChain)->Unit(benchmark::kMicrosecond);

// Ten seconds of play per iteration through the script driver: reports game seconds per wall
// second.
void BM_DriverFastForward(benchmark::State& state) {
    Game game;
    std::ostringstream out, err;
    blendrix::HeadlessDriver driver(game.app->engine(), out, err);
    int line = 0;
    for (auto _ : state) {
        for (int col = 0; col < 4; ++col) {
            driver.Execute("tap " + std::to_string(col), ++line);
            driver.Execute("wait 2.5", ++line);
        }
        if (game.gm().GameState() == blendrix::State::End) {
            state.PauseTiming();
            game.gm().Restart();
            driver.Execute("tap 0", ++line);
            driver.Execute("wait 0.5", ++line);
            state.ResumeTiming();
        }
    }
    state.counters["game_s_per_s"] = benchmark::Counter(
        10.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DriverFastForward)->Unit(benchmark::kMillisecond);

}  // namespace
