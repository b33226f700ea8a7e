#pragma once
// Set-up shared by the chest, mission and sign-in tests: a clean engine and store, the cooked
// assets and the game database in a scratch data folder, the map and these panels registered,
// and a few frame helpers (tests/support/SceneKit.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/BattleModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ClickArea.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Random.h"
#include "meta/chest/ChestModule.h"
#include "meta/equipment/EquipmentModule.h"
#include "meta/map/MapModule.h"
#include "meta/map/SelectMapController.h"
#include "support/SceneKit.h"

namespace chesttest {

class ChestFixture : public testkit::SceneTest {
protected:
    void SetUp() override {
        StartIn("test_chest_scratch", 11);
        BattleModule::RegisterScenesAndPrefabs();
        MapModule::RegisterScenesAndPrefabs();
        EquipmentModule::RegisterPrefabs();
        ChestModule::RegisterPrefabs();
    }
    template <typename T>
    static int Count() {
        return testkit::Count<T>();
    }
    static SelectMapController* OpenMap() {
        SceneManager::LoadSceneImmediate("SelectMap");
        Frames(1);
        return Find<SelectMapController>();
    }
    /// Taps the named object's click area, as a finger would; false if it cannot be tapped.
    static bool Tap(const std::string& name) { return testkit::Tap(name); }
    static bool Tappable(const std::string& name) {
        GameObject* g = FindNamed(name);
        auto* area = g ? g->GetComponent<ClickArea>() : nullptr;
        return area && area->Pickable();
    }
    static void RegisterHand() {
        Resources::Register("Tutorial", [] { return GameObject::Create("Tutorial"); });
    }
};

}  // namespace chesttest
