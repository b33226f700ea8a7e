// The equipment screens, headless, for a player with many items: opening the sacrifice picker
// (every free item gets an icon) and one frame with it open while a finger drags the grid.
//
//   bench_equip --benchmark_counters_tabular=true
//
// The argument is the number of owned items. "Open" iterations create the picker and run its
// first frame, then remove it; "Frame" iterations run one 1/60 s frame with the render phase
// collecting the draw list for the null renderer.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <filesystem>
#include <memory>

#include "data/ReadDataController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderModule.h"
#include "engine/services/TestServices.h"
#include "engine/time/Time.h"
#include "meta/equipment/EquipmentModule.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace {

using benchkit::kFrame;

struct EquipBench {
    explicit EquipBench(int items) {
        benchkit::StartHeadlessScreens("oak_bench_equip");
        EquipmentModule::RegisterPrefabs();
        for (int i = 0; i < items; ++i)
            DataController::ItemBags.push_back(ItemController::Create(i, i % 35, 1 + i % 20, 0));
        GameManager::countListItem = items;
    }
    ~EquipBench() { benchkit::EndBench(); }
    static GameObject* OpenPicker() {
        GameObject* picker = Resources::Instantiate("SelectMap/BagItemUpgrade");
        Engine::RunFrame(kFrame, true);
        return picker;
    }
};

void BM_OpenPicker(benchmark::State& state) {
    EquipBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Destroy(EquipBench::OpenPicker());
        Engine::RunFrame(kFrame, false);
    }
}

void BM_PickerFrame(benchmark::State& state) {
    EquipBench bench(static_cast<int>(state.range(0)));
    EquipBench::OpenPicker();
    for (int i = 0; i < 40; ++i) Engine::RunFrame(kFrame, true);
    uint64_t i = 0;
    for (auto _ : state) {
        // A finger on the grid sweeping 300 px up and down over two seconds.
        const uint64_t phase = i++ % 120;
        const float t = static_cast<float>(phase < 60 ? phase : 120 - phase) / 60.0f;
        Input::InjectPointer(Time::frameCount + 1, {640, 500 - 300 * t}, true);
        Engine::RunFrame(kFrame, true);
    }
    state.counters["objects"] = static_cast<double>(Engine::ObjectCount());
}

}  // namespace

BENCHMARK(BM_OpenPicker)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PickerFrame)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

int main(int argc, char** argv) {
    return benchkit::RunBenchmarks(argc, argv);
}
