#pragma once
// The set-up every headless benchmark starts from: logs silenced, a clean engine and store, the
// cooked assets, and a data folder under the temp folder with the preferences and a copy of the
// game database; the way back; and main().
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/ReadDataController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderModule.h"
#include "engine/services/TestServices.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace benchkit {

inline constexpr double kFrame = 1.0 / 60.0;

/// Logs silenced; no objects; the store at its defaults.
inline void QuietCleanWorld() {
    Log::SetSink([](LogLevel, std::string_view) {});
    Engine::Reset();
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
}

/// The cooked assets, and <temp>/<folder> as the data folder with the preferences opened there
/// and the game database read from its copy there (an existing copy is kept).
inline void UseTempDataFolder(const std::string& folder) {
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    Paths::SetAssetDir(OAK_ASSET_DIR);
    Paths::SetDataDir(dir.string());
    Prefs::Open(dir.string());
    ReadDataController::ds = std::make_unique<DataService>(
        (dir / "Vorlash.db").string(), (std::filesystem::path(OAK_ASSET_DIR) / "Vorlash.db").string());
}

/// A clean world on <temp>/<folder> as a headless run of the screens has it: the outside
/// services' test doubles, the render phase collecting for the null renderer, and the input phase.
inline void StartHeadlessScreens(const std::string& folder) {
    QuietCleanWorld();
    TestServices::Install();
    UseTempDataFolder(folder);
    RenderModule::Install(true);
    if (!Engine::GetSystem<InputSystem>()) Engine::AddSystem(std::make_unique<InputSystem>(false));
}

/// main() of a benchmark. The renderer and the other systems go before the process ends, not in
/// static destruction.
inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Engine::Shutdown();
    return 0;
}

/// No objects, the preferences closed, logs back.
inline void EndBench() {
    Engine::Reset();
    Prefs::Close();
    Log::SetSink(nullptr);
}

}  // namespace benchkit
