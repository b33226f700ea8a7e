#pragma once
// Set-up shared by the equipment tests: a clean engine and store with the eleven heroes' slot
// records, the cooked assets and the game database in a scratch data folder, helpers to own
// items, and frame and tap helpers for the panels (tests/support/SceneKit.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/BattleModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Random.h"
#include "meta/castle/CastleModule.h"
#include "meta/equipment/EquipmentModule.h"
#include "meta/map/MapModule.h"
#include "meta/map/SelectMapController.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "support/SceneKit.h"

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
class EquipFixture : public testkit::SceneTest {
protected:
    void SetUp() override {
        StartIn("test_equip_scratch", 11);
        FirstRunLists();
        BattleModule::RegisterScenesAndPrefabs();
        MapModule::RegisterScenesAndPrefabs();
        CastleModule::RegisterPrefabs();
        EquipmentModule::RegisterPrefabs();
        // Nothing opens over the map by itself: the tutorial is over, today's refresh done.
        GameManager::Tutorial = 10;
        GameManager::key_stage = 5;
    }
    /// Taps the named object's click area, as a finger would, and runs one frame.
    static void Tap(const std::string& name) {
        ASSERT_TRUE(testkit::Tap(name)) << name << " is not there or cannot be tapped";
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
};

}  // namespace equiptest
