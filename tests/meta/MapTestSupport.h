#pragma once
// Shared set-up of the map tests: a clean engine and store, the cooked assets and game database,
// a scratch data folder (tests/support/SceneKit.h), the test doubles of the outside services, and helpers to
// build the map scene, run frames and find objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/BattleModule.h"
#include "battle/loading/LoadingModule.h"
#include "data/ReadDataController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/services/Services.h"
#include "engine/services/TestServices.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "meta/map/MapModule.h"
#include "meta/map/SelectMapController.h"
#include "services/NotificeController.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "support/SceneKit.h"

namespace maptest {

// Named, CountNamed, All and the rest of the shared scene helpers.
using namespace testkit;

class MapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::ResetWorld();
        Random::InitState(5);
        services_ = TestServices::Install();
        dir_ = testkit::ScratchForThisTest("test_meta_scratch");
        testkit::UseDataFolder(dir_);
        // Headless runs have no window; the input phase is ours to add.
        if (!Engine::GetSystem<InputSystem>()) Engine::AddSystem(std::make_unique<InputSystem>(false));
        MapModule::RegisterScenesAndPrefabs();
        LoadingModule::RegisterScenes();
        // The first-steps tutorial is over unless a test says otherwise.
        GameManager::Tutorial = 10;
    }
    void TearDown() override {
        testkit::ResetWorld();
        Services::Reset();
        Prefs::Close();
    }

    static constexpr double kFrame = 1.0 / 60.0;
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(kFrame, false);
    }
    static void Seconds(double s) {
        const double end = Time::timeExact + s;
        while (Time::timeExact < end - 1e-9) Engine::RunFrame(kFrame, false);
    }

    /// Builds the map and runs its first frame (every start step).
    SelectMapController* OpenMap() {
        SceneManager::LoadSceneImmediate("SelectMap");
        Frames(1);
        return SelectMapController::Current();
    }

    /// Types of the notices alive now.
    static std::vector<int> Notices() {
        std::vector<int> out;
        for (NotificeController* n : All<NotificeController>()) out.push_back(n->type);
        return out;
    }

    /// Registers a stand-in panel resource that counts how often it was built.
    int* FakePanel(const std::string& name) {
        int* count = &counts_[name];
        Resources::Register(name, [count, name] {
            ++*count;
            return GameObject::Create(name.substr(name.find('/') + 1));
        });
        return count;
    }

    TestServices services_;
    std::filesystem::path dir_;
    std::map<std::string, int> counts_;
};

}  // namespace maptest
