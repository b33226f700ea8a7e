#pragma once
// What the scene tests of every folder share: a clean world, a scratch folder per test, the cooked assets and
// a copy of the game database, frames at the fixed step, and finding and tapping objects by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/ReadDataController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ClickArea.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace testkit {

inline constexpr double kFrame = 1.0 / 60.0;

/// `n` frames at the fixed step, nothing drawn.
inline void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::RunFrame(kFrame, false);
}

/// As many fixed-step frames as come nearest to `s` seconds.
inline void Seconds(double s) {
    Frames(static_cast<int>(s / kFrame + 0.5));
}

/// Nothing left from an earlier test: no objects, prefabs, scenes, input, settings, scripted
/// random numbers or game state; time at its normal pace.
inline void ResetWorld() {
    Engine::Reset();
    Resources::ClearForTests();
    SceneManager::ResetForTests();
    Input::Reset();
    Settings::Clear();
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    Random::ClearScript();
    Time::timeScale = 1;
}

/// OAK_BUILD_DIR/<folder>/<suite>_<test> of the running test, empty.
inline std::filesystem::path ScratchForThisTest(const std::string& folder) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::path(OAK_BUILD_DIR) / folder /
                     (std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// The cooked assets, `dir` as the data folder with its own copy of the game database, and the
/// preferences store opened there.
inline void UseDataFolder(const std::filesystem::path& dir) {
    Paths::SetAssetDir(OAK_ASSET_DIR);
    Paths::SetDataDir(dir.string());
    ReadDataController::ds = std::make_unique<DataService>(
        (dir / "Vorlash.db").string(), (std::filesystem::path(OAK_ASSET_DIR) / "Vorlash.db").string());
    Prefs::Open(dir.string());
}

/// The first object of that name not being destroyed, or null.
inline GameObject* Named(const std::string& name) {
    for (const auto& obj : Engine::Objects())
        if (!obj->isDestroying() && obj->name == name) return obj.get();
    return nullptr;
}

inline int CountNamed(const std::string& name) {
    int n = 0;
    for (const auto& obj : Engine::Objects())
        if (!obj->isDestroying() && obj->name == name) ++n;
    return n;
}

template <typename T>
T* Find() {
    for (const auto& obj : Engine::Objects())
        if (!obj->isDestroying())
            if (T* t = obj->GetComponent<T>()) return t;
    return nullptr;
}

/// How many live objects carry a T.
template <typename T>
int Count() {
    int n = 0;
    for (const auto& obj : Engine::Objects())
        if (!obj->isDestroying() && obj->GetComponent<T>()) ++n;
    return n;
}

template <typename T>
std::vector<T*> All() {
    std::vector<T*> out;
    for (const auto& obj : Engine::Objects())
        if (!obj->isDestroying())
            for (T* t : obj->GetComponents<T>()) out.push_back(t);
    return out;
}

/// Taps the named object's click area as a player's tap would: only a pickable one reacts.
/// False if there is none.
inline bool Tap(const std::string& name) {
    GameObject* g = Named(name);
    auto* area = g ? g->GetComponent<ClickArea>() : nullptr;
    if (!area || !area->Pickable() || !area->onClick) return false;
    area->onClick(*g);
    return true;
}

/// The base of a scene fixture: StartIn gives a clean world with scripted random numbers off
/// and `seed` as the random state, on a scratch data folder; TearDown leaves the world clean
/// and the preferences closed. The frame and lookup helpers under the fixtures' names.
class SceneTest : public ::testing::Test {
protected:
    void StartIn(const std::string& folder, uint64_t seed) {
        ResetWorld();
        Random::InitState(seed);
        dir_ = ScratchForThisTest(folder);
        UseDataFolder(dir_);
    }
    void TearDown() override {
        ResetWorld();
        Prefs::Close();
    }

    static constexpr double kFrame = testkit::kFrame;
    static void Frames(int n) { testkit::Frames(n); }
    static void Seconds(double s) { testkit::Seconds(s); }
    template <typename T>
    static T* Find() {
        return testkit::Find<T>();
    }
    static GameObject* FindNamed(const std::string& name) { return Named(name); }
    static int CountNamed(const std::string& name) { return testkit::CountNamed(name); }

    std::filesystem::path dir_;
};

}  // namespace testkit
