// The tutorial hand's cost on the world map, headless: one frame of the map of a fresh player
// (the hand on stage 1, looking each frame whether a panel stands over the map) against the same
// map with the tutorial over and no hand.
//
//   bench_tutorial --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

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

constexpr double kFrame = 1.0 / 60.0;

void MapFrame(benchmark::State& state, int tutorial) {
    Log::SetSink([](LogLevel, std::string_view) {});
    Engine::Reset();
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    TestServices::Install();
    const auto dir = std::filesystem::temp_directory_path() / "oak_bench_tutorial";
    std::filesystem::create_directories(dir);
    Paths::SetAssetDir(OAK_ASSET_DIR);
    Paths::SetDataDir(dir.string());
    Prefs::Open(dir.string());
    ReadDataController::ds = std::make_unique<DataService>(
        (dir / "Vorlash.db").string(), (std::filesystem::path(OAK_ASSET_DIR) / "Vorlash.db").string());
    RenderModule::Install(true);
    if (!Engine::GetSystem<InputSystem>()) Engine::AddSystem(std::make_unique<InputSystem>(false));
    MapModule::RegisterScenesAndPrefabs();
    TutorialModule::RegisterPrefabs();
    GameManager::Tutorial = tutorial;

    SceneManager::LoadSceneImmediate("SelectMap");
    for (int i = 0; i < 30; ++i) Engine::RunFrame(kFrame, true);
    for (auto _ : state) Engine::RunFrame(kFrame, true);
    state.counters["objects"] = static_cast<double>(Engine::ObjectCount());

    Engine::Reset();
    Prefs::Close();
    Log::SetSink(nullptr);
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
