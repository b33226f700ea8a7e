#pragma once
// Shared set-up of the battle tests: a clean engine and store, the cooked assets and game
// database, a scratch data folder for the saves (tests/support/SceneKit.h), and helpers to run
// game time and find objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/BattleModule.h"
#include "battle/EnemyController.h"
#include "battle/UIGamePlayController.h"
#include "data/ReadDataController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "support/SceneKit.h"

namespace battletest {

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::ResetWorld();
        Random::InitState(11);
        UIGamePlayController::isAuto = true;
        UIGamePlayController::countAds = 0;
        dir_ = testkit::ScratchForThisTest("test_battle_scratch");
        testkit::UseDataFolder(dir_);
        BattleModule::RegisterScenesAndPrefabs();
    }
    void TearDown() override {
        testkit::ResetWorld();
        BattleModule::Apply({});
        Prefs::Close();
    }

    static constexpr double kFrame = 1.0 / 60.0;
    static void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(dt, false);
    }
    /// Runs frames until `seconds` more of game time have passed (nothing passes while paused:
    /// then it runs the real-time equivalent in frames).
    static void Seconds(double seconds, double dt = kFrame) {
        if (Time::timeScale == 0) {
            Frames(static_cast<int>(seconds / dt + 0.5), dt);
            return;
        }
        const double end = Time::timeExact + seconds;
        while (Time::timeExact < end - 1e-9) Engine::RunFrame(dt, false);
    }

    template <typename T>
    static T* Find() {
        return testkit::Find<T>();
    }
    template <typename T>
    static int Count() {
        return testkit::Count<T>();
    }
    static int CountNamed(const std::string& name) { return testkit::CountNamed(name); }

    /// Builds the battle scene for `stage` and runs its first frame (every start step).
    UIGamePlayController* StartBattle(int stage, bool dragon = false) {
        GameManager::stage = stage;
        GameManager::isDragon = dragon;
        SceneManager::LoadSceneImmediate("GamePlay");
        Frames(1);
        return Find<UIGamePlayController>();
    }

    /// A sturdy enemy at (x, y) that stands still and never reaches the castle: a target.
    static EnemyController* AddStandingEnemy(float x, float y) {
        GameObject* obj = Resources::Instantiate("Enemy/0", Vec3{x, y, 0});
        auto* e = obj->GetComponent<EnemyController>();
        level1 row;
        row.maxhp = 10000000;
        row.attackdistance = 1;
        row.movespeed = 0;
        row.attackspeed = 1000;
        e->SetDataEnemy(row);
        GameManager::AllEnemy.emplace_back(obj);
        return e;
    }

    std::filesystem::path dir_;
};

}  // namespace battletest
