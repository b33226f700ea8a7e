// The world map, headless: one frame of the map with all 120 stage icons shown, the bars, the red
// markers and a drag scrolling the camera back and forth; and the map scene's start (build plus
// its first frame, where every start step runs).
//
//   bench_map --benchmark_counters_tabular=true
//
// "Frame" iterations run one 1/60 s frame with the render phase collecting the draw list for the
// null renderer (as a headless run does); "Start" iterations load the scene and run its first frame.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <filesystem>
#include <memory>

#include "battle/BattleModule.h"
#include "battle/loading/LoadingModule.h"
#include "data/ReadDataController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderModule.h"
#include "engine/services/TestServices.h"
#include "engine/time/Time.h"
#include "meta/map/MapModule.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace {

using benchkit::kFrame;

struct MapBench {
    MapBench() {
        benchkit::StartHeadlessScreens("oak_bench_map");
        MapModule::RegisterScenesAndPrefabs();
        LoadingModule::RegisterScenes();
        // Every stage shown, both markers lit, the tutorial over.
        GameManager::key_stage = 120;
        GameManager::key_star.fill(2);
        GameManager::levelCastle = 50;
        GameManager::Tutorial = 10;
    }
    ~MapBench() { benchkit::EndBench(); }
    static void Open() {
        SceneManager::LoadSceneImmediate("SelectMap");
        Engine::RunFrame(kFrame, true);
    }
};

// A finger held on open land, sweeping 600 px left and right over two seconds.
void DragFrame(uint64_t i) {
    const uint64_t phase = i % 120;
    const float t = static_cast<float>(phase < 60 ? phase : 120 - phase) / 60.0f;
    Input::InjectPointer(Time::frameCount + 1, {340 + 600 * t, 150}, true);
}

void BM_MapFrame(benchmark::State& state) {
    MapBench bench;
    MapBench::Open();
    for (int i = 0; i < 30; ++i) Engine::RunFrame(kFrame, true);
    uint64_t i = 0;
    for (auto _ : state) {
        DragFrame(i++);
        Engine::RunFrame(kFrame, true);
    }
    state.counters["objects"] = static_cast<double>(Engine::ObjectCount());
}

void BM_MapSceneStart(benchmark::State& state) {
    MapBench bench;
    for (auto _ : state) MapBench::Open();
}

}  // namespace

BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MapSceneStart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    return benchkit::RunBenchmarks(argc, argv);
}
