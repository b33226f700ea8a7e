#pragma once
// Shared set-up of the hero screen tests: a clean engine and store, the cooked assets and the
// game database in a scratch folder, the sound object, and helpers to run frames, find objects
// and tap them by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/ReadDataController.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "heroes/HeroesModule.h"
#include "services/AudioController.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace heroestest {

class HeroesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        Random::InitState(5);
        Time::timeScale = 1;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(OAK_BUILD_DIR) / "test_heroes_scratch" /
               (std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Paths::SetAssetDir(OAK_ASSET_DIR);
        Paths::SetDataDir(dir_.string());
        ReadDataController::ds = std::make_unique<DataService>(
            (dir_ / "Vorlash.db").string(), (std::filesystem::path(OAK_ASSET_DIR) / "Vorlash.db").string());
        Prefs::Open(dir_.string());
        HeroesModule::RegisterPrefabs();
        GameObject::Create("Sound")->AddComponent<AudioController>();
        Audio::ClearRecord();
    }
    void TearDown() override {
        Engine::Reset();
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        Time::timeScale = 1;
        Prefs::Close();
    }

    static constexpr double kFrame = 1.0 / 60.0;
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(kFrame, false);
    }
    static void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    static GameObject* Named(const std::string& name) {
        for (const auto& obj : Engine::Objects())
            if (!obj->isDestroying() && obj->name == name) return obj.get();
        return nullptr;
    }
    template <typename T>
    static T* Find() {
        for (const auto& obj : Engine::Objects())
            if (!obj->isDestroying())
                if (T* t = obj->GetComponent<T>()) return t;
        return nullptr;
    }
    /// Taps the named object's click area as the input would: only a pickable one reacts.
    static bool Tap(const std::string& name) {
        GameObject* g = Named(name);
        if (!g) return false;
        auto* area = g->GetComponent<ClickArea>();
        if (!area || !area->Pickable() || !area->onClick) return false;
        area->onClick(*g);
        return true;
    }
    static int CountPlayed(const std::string& clip) {
        int n = 0;
        for (const auto& p : Audio::Record())
            if (p.clip == clip) ++n;
        return n;
    }

    std::filesystem::path dir_;
};

}  // namespace heroestest
