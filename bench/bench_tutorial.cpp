// The tutorial hand's cost on the world map, headless: one frame of the map of a fresh player
// (the hand on stage 1, looking each frame whether a panel stands over the map) against the same
// map with the tutorial over and no hand.
//
//   bench_tutorial --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <filesystem>
#include <memory>

#include "data/ReadDataController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderModule.h"
#include "engine/services/TestServices.h"
#include "meta/map/MapModule.h"
#include "meta/tutorial/TutorialModule.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace {

using benchkit::kFrame;

void MapFrame(benchmark::State& state, int tutorial) {
    benchkit::StartHeadlessScreens("oak_bench_tutorial");
    MapModule::RegisterScenesAndPrefabs();
    TutorialModule::RegisterPrefabs();
    GameManager::Tutorial = tutorial;

    SceneManager::LoadSceneImmediate("SelectMap");
    for (int i = 0; i < 30; ++i) Engine::RunFrame(kFrame, true);
    for (auto _ : state) Engine::RunFrame(kFrame, true);
    state.counters["objects"] = static_cast<double>(Engine::ObjectCount());

    benchkit::EndBench();
}

void BM_MapFrameWithHand(benchmark::State& state) {
    MapFrame(state, 0);
}
void BM_MapFrameWithoutHand(benchmark::State& state) {
    MapFrame(state, 10);
}

}  // namespace

BENCHMARK(BM_MapFrameWithHand)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MapFrameWithoutHand)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
