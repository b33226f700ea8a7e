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
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "meta/castle/CastleModule.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace castletest {

class CastleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        Random::ClearScript();
        Random::InitState(7);
        Time::timeScale = 1;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(OAK_BUILD_DIR) / "test_castle_scratch" /
               (std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Paths::SetAssetDir(OAK_ASSET_DIR);
        Paths::SetDataDir(dir_.string());
        ReadDataController::ds = std::make_unique<DataService>(
            (dir_ / "Vorlash.db").string(), (std::filesystem::path(OAK_ASSET_DIR) / "Vorlash.db").string());
        Prefs::Open(dir_.string());
        BattleModule::RegisterScenesAndPrefabs();
        CastleModule::RegisterPrefabs();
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

    /// Coins for the next castle level, from the game database.
    static int PriceOfLevel(int level) { return ReadDataController::ds->GetTownGradeAtLevel(level)->gold; }

    std::filesystem::path dir_;
};

}  // namespace castletest
