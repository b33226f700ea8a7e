#pragma once
// Set-up shared by the chest, mission and sign-in tests: a clean engine and store, the cooked
// assets and the game database in a scratch data folder, the map and these panels registered,
// and a few frame helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/BattleModule.h"
#include "data/ReadDataController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ClickArea.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "meta/chest/ChestModule.h"
#include "meta/equipment/EquipmentModule.h"
#include "meta/map/MapModule.h"
#include "meta/map/SelectMapController.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace chesttest {

class ChestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Resources::ClearForTests();
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        Random::ClearScript();
        Random::InitState(11);
        Time::timeScale = 1;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(OAK_BUILD_DIR) / "test_chest_scratch" /
               (std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Paths::SetAssetDir(OAK_ASSET_DIR);
        Paths::SetDataDir(dir_.string());
        ReadDataController::ds = std::make_unique<DataService>(
            (dir_ / "Vorlash.db").string(), (std::filesystem::path(OAK_ASSET_DIR) / "Vorlash.db").string());
        Prefs::Open(dir_.string());
        BattleModule::RegisterScenesAndPrefabs();
        MapModule::RegisterScenesAndPrefabs();
        EquipmentModule::RegisterPrefabs();
        ChestModule::RegisterPrefabs();
    }
    void TearDown() override {
        Engine::Reset();
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        Random::ClearScript();
        Time::timeScale = 1;
        Prefs::Close();
    }

    static constexpr double kFrame = 1.0 / 60.0;
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(kFrame, false);
    }
    static void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    template <typename T>
    static T* Find() {
        for (const auto& obj : Engine::Objects())
            if (!obj->isDestroying())
                if (T* t = obj->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    static int Count() {
        int n = 0;
        for (const auto& obj : Engine::Objects())
            if (!obj->isDestroying() && obj->GetComponent<T>()) ++n;
        return n;
    }
    static GameObject* FindNamed(const std::string& name) {
        for (const auto& obj : Engine::Objects())
            if (!obj->isDestroying() && obj->name == name) return obj.get();
        return nullptr;
    }
    static int CountNamed(const std::string& name) {
        int n = 0;
        for (const auto& obj : Engine::Objects())
            if (!obj->isDestroying() && obj->name == name) ++n;
        return n;
    }
    static SelectMapController* OpenMap() {
        SceneManager::LoadSceneImmediate("SelectMap");
        Frames(1);
        return Find<SelectMapController>();
    }
    /// Taps the named object's click area, as a finger would; false if it cannot be tapped.
    static bool Tap(const std::string& name) {
        GameObject* g = FindNamed(name);
        if (!g) return false;
        auto* area = g->GetComponent<ClickArea>();
        if (!area || !area->Pickable()) return false;
        if (area->onClick) area->onClick(*g);
        return true;
    }
    static bool Tappable(const std::string& name) {
        GameObject* g = FindNamed(name);
        auto* area = g ? g->GetComponent<ClickArea>() : nullptr;
        return area && area->Pickable();
    }
    static void RegisterHand() {
        Resources::Register("Tutorial", [] { return GameObject::Create("Tutorial"); });
    }

    std::filesystem::path dir_;
};

}  // namespace chesttest
