#pragma once
// Set-up shared by the castle, talent and totem tests: a clean engine and store, the cooked
// assets and the game database in a scratch data folder, and a few frame helpers.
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
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "meta/castle/CastleModule.h"
#include "meta/map/MapModule.h"
#include "meta/map/SelectMapController.h"
#include "services/ButtonLook.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "support/SceneKit.h"

namespace castletest {

class CastleFixture : public testkit::SceneTest {
protected:
    void SetUp() override {
        StartIn("test_castle_scratch", 7);  // a stand-in hand from an earlier test must not stay
        BattleModule::RegisterScenesAndPrefabs();
        MapModule::RegisterScenesAndPrefabs();
        CastleModule::RegisterPrefabs();
    }

    /// Builds the world map and runs its first frame.
    static SelectMapController* OpenMap() {
        SceneManager::LoadSceneImmediate("SelectMap");
        Frames(1);
        return Find<SelectMapController>();
    }
    /// Opens map panel `id` as the lower bar does and lets its opening animation finish.
    static GameObject* OpenPanel(SelectMapController& map, int id) {
        GameObject* panel = map.LoadResource(id);
        Seconds(0.6);
        return panel;
    }
    /// Taps the named object's click area, as a finger would.
    static void Tap(const std::string& name) {
        GameObject* g = FindNamed(name);
        ASSERT_NE(g, nullptr) << name;
        auto* area = g->GetComponent<ClickArea>();
        ASSERT_NE(area, nullptr) << name;
        ASSERT_TRUE(area->Pickable()) << name;
        if (area->onClick) area->onClick(*g);
    }
    /// The named button wears the finished look: greyed, its label a max word, taking no taps.
    static void ExpectFinished(const std::string& name) {
        GameObject* g = FindNamed(name);
        ASSERT_NE(g, nullptr) << name;
        EXPECT_EQ(g->GetComponent<SpriteRenderer>()->sprite(), ButtonLook::kGreySprite) << name;
        EXPECT_FALSE(g->GetComponent<ClickArea>()->Pickable()) << name;
        Transform* label = g->transform().Find("Label");
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(ButtonLook::ReadsMax(label->gameObject().GetComponent<TextMesh>()->text)) << name;
    }
    /// A stand-in for the tutorial hand, so the panels' hand placement can be watched.
    static void RegisterHand() {
        Resources::Register("Tutorial", [] { return GameObject::Create("Tutorial"); });
    }

    /// Coins for the next castle level, from the game database.
    static int PriceOfLevel(int level) { return ReadDataController::ds->GetTownGradeAtLevel(level)->gold; }
};

}  // namespace castletest
