// The balance lab's speed: whole runs of each bot on the board model in one thread, as
// `blendrix sim` plays them on each of its threads. Reports shots a second on one core.
#include <benchmark/benchmark.h>

#include "sim/SimPlayer.h"

namespace {

void BM_SimRun(benchmark::State& state) {
    const blendrix::BotKind bot = static_cast<blendrix::BotKind>(state.range(0));
    const blendrix::Gamemode mode = static_cast<blendrix::Gamemode>(state.range(1));
    blendrix::SimRules rules;
    rules.mode = mode;
    uint64_t seed = 1;
    int64_t shots = 0, frames = 0;
    for (auto _ : state) {
        blendrix::SimPlayer player(rules, blendrix::SimRemote{}, bot, seed++);
        const blendrix::RunRecord r = player.Play();
        shots += r.tally.shots;
        frames += player.Model().Clock().FrameCount();
    }
    state.counters["shots/s"] = benchmark::Counter(double(shots), benchmark::Counter::kIsRate);
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["shots/run"] =
        benchmark::Counter(double(shots), benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string(blendrix::Bot::Name(bot)) + ", " + blendrix::GamemodeName(mode));
}
BENCHMARK(BM_SimRun)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"bot", "mode"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
