// Per-frame cost of a heavy battle, headless: N live enemies of every kind walking and attacking
// the castle, the crossbow at castle level 70 (five arrows a shot) hitting them, and a steady
// stream of deaths, so drops, floating numbers, hit effects and fade-outs run all the time.
//
//   bench_battle --benchmark_counters_tabular=true
//
// Each benchmark iteration is one frame of 1/60 s. "update" frames skip the render phase;
// "render" frames also collect the draw list for the null renderer, as a headless run does.
#include <benchmark/benchmark.h>

#include "BattleBenchKit.h"
#include "engine/render/RenderModule.h"

namespace {

void Run(benchmark::State& state, bool render) {
    if (render) RenderModule::Install(true);
    benchkit::HeavyBattle battle(static_cast<int>(state.range(0)), {"oak_bench_battle", {}, {}});
    benchkit::MeasureFrames(state, battle, render);
}

void BM_BattleFrameUpdate(benchmark::State& state) {
    Run(state, false);
}
void BM_BattleFrameRender(benchmark::State& state) {
    Run(state, true);
}

}  // namespace

BENCHMARK(BM_BattleFrameUpdate)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_BattleFrameRender)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

int main(int argc, char** argv) {
    return benchkit::RunBenchmarks(argc, argv);
}
