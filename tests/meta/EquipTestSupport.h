#pragma once
// Set-up shared by the equipment tests: a clean engine and store with the eleven heroes' slot
// records, the cooked assets and the game database in a scratch data folder, helpers to own
// items, and frame and tap helpers for the panels.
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
#include "meta/castle/CastleModule.h"
#include "meta/equipment/EquipmentModule.h"
#include "meta/map/MapModule.h"
#include "meta/map/SelectMapController.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace equiptest {

/// Empty slots for every hero and the 35-type catalogue, as the first start leaves them.
inline void FirstRunLists() {
    DataController::HeroesBag.clear();
    for (int h = 0; h < GameManager::kHeroCount; ++h)
        DataController::HeroesBag.push_back(HeroesBag::Create(h, -1, -1, -1, -1, -1, -1));
    DataController::Items.clear();
    for (int t = 0; t < GameManager::kItemTypes; ++t)
        DataController::Items.push_back(ItemController::Create(t, t, 1, 0));
}

/// A new owned item as a battle drop or a chest gives it; returns its ItemID.
inline int Own(int type, int level = 1) {
    const int id = GameManager::countListItem++;
    DataController::ItemBags.push_back(ItemController::Create(id, type, level, 0));
    return id;
}

inline const ItemController& Owned(int id) {
    static const ItemController none{-1, -1, -1, -1};
    const ItemController* item = DataController::GetListItemBagByID(id);
    return item ? *item : none;
}

/// A clean store only (rules tests).
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        Random::ClearScript();
        Random::InitState(11);
        FirstRunLists();
    }
    void TearDown() override {
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        Random::ClearScript();
    }
};

/// The engine, the assets, the game database and the map (panel and battle tests).
class EquipFixture : public StoreFixture {
protected:
    void SetUp() override {
        Engine::Reset();
        Resources::ClearForTests();
        StoreFixture::SetUp();
        Time::timeScale = 1;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(OAK_BUILD_DIR) / "test_equip_scratch" /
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
        CastleModule::RegisterPrefabs();
        EquipmentModule::RegisterPrefabs();
        // Nothing opens over the map by itself: the tutorial is over, today's refresh done.
        GameManager::Tutorial = 10;
        GameManager::key_stage = 5;
    }
    void TearDown() override {
        Engine::Reset();
        StoreFixture::TearDown();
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
    /// Taps the named object's click area, as a finger would, and runs one frame.
    static void Tap(const std::string& name) {
        GameObject* g = FindNamed(name);
        ASSERT_NE(g, nullptr) << name;
        auto* area = g->GetComponent<ClickArea>();
        ASSERT_NE(area, nullptr) << name;
        ASSERT_TRUE(area->Pickable()) << name;
        if (area->onClick) area->onClick(*g);
        Frames(1);
    }
    /// Builds the world map and opens the equipment panel as its lower bar does.
    SelectMapController* OpenEquipment() {
        SceneManager::LoadSceneImmediate("SelectMap");
        Frames(1);
        auto* map = Find<SelectMapController>();
        if (map) map->LoadResource(4);
        Seconds(0.6);
        return map;
    }

    std::filesystem::path dir_;
};

}  // namespace equiptest
