#pragma once
// The heavy battle both battle benchmarks measure, headless: N live enemies of every kind walking
// and attacking the castle, the crossbow at castle level 70 hitting them, and a steady stream of
// deaths, so drops, floating numbers, hit effects and fade-outs run all the time. Each program
// adds its own set-up (a hero team) and its own work each frame (casting) through the hooks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "BenchWorld.h"
#include "battle/BattleModule.h"
#include "battle/CastleController.h"
#include "battle/EnemyController.h"
#include "battle/UIGamePlayController.h"
#include "data/ReadDataController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderModule.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace benchkit {

// One enemy in this many frames is killed and replaced by a fresh one at the spawn point.
constexpr int kKillEvery = 6;

class HeavyBattle {
public:
    struct Setup {
        std::string dataDir;                // under the temp folder; its database starts fresh
        std::function<void()> configure;    // after the battle prefabs are registered, before the scene
        std::function<void()> beforeFrame;  // every frame, warm-up included, before the engine runs
    };

    HeavyBattle(int enemies, Setup setup) : enemies_(enemies), setup_(std::move(setup)) {
        QuietCleanWorld();
        Random::InitState(42);
        Time::timeScale = 1;
        std::filesystem::remove(std::filesystem::temp_directory_path() / setup_.dataDir / "Vorlash.db");
        UseTempDataFolder(setup_.dataDir);
        BattleModule::RegisterScenesAndPrefabs();
        GameManager::levelCastle = 70;
        GameManager::Tutorial = 10;
        if (setup_.configure) setup_.configure();
        // Stage index 7 waits for its totem: the waves never start, the bench places the enemies.
        GameManager::stage = 7;
        SceneManager::LoadSceneImmediate("GamePlay");
        Engine::RunFrame(kFrame, false);
        ui_ = FindController();
        castle_ = ui_->castle.Get();
        for (int i = 0; i < enemies_; ++i)
            Spawn(i, -2.6f + 9.0f * static_cast<float>(i) / static_cast<float>(enemies_));
        // Warm up: the first shots, deaths and drops under way.
        for (int i = 0; i < 240; ++i) Frame(false);
    }
    ~HeavyBattle() {
        Engine::Reset();
        // A hero team's card builder must not outlive the battle it was set up for.
        BattleModule::SetCardBuilder(nullptr);
        Prefs::Close();
        Log::SetSink(nullptr);
    }
    HeavyBattle(const HeavyBattle&) = delete;
    HeavyBattle& operator=(const HeavyBattle&) = delete;

    void Frame(bool render) {
        ++frame_;
        // The castle never falls, whatever the crowd does to it.
        castle_->currentHealthHouse = castle_->healthMaxHouse = 1e12f;
        if (frame_ % kKillEvery == 0) KillOne();
        if (setup_.beforeFrame) setup_.beforeFrame();
        Engine::RunFrame(kFrame, render);
    }

    size_t live() const {
        size_t n = 0;
        for (const auto& r : GameManager::AllEnemy)
            if (r && !r->GetComponent<EnemyController>()->isDeath) ++n;
        return n;
    }
    UIGamePlayController& ui() const { return *ui_; }

private:
    static UIGamePlayController* FindController() {
        for (const auto& obj : Engine::Objects())
            if (auto* c = obj->GetComponent<UIGamePlayController>()) return c;
        return nullptr;
    }

    void Spawn(int i, float x) {
        const int kind = i % 29;
        const int lane = i % 7;
        GameObject* g =
            Resources::Instantiate("Enemy/" + std::to_string(kind), Vec3{x, lane * 0.3f - 1.8f, 0});
        auto* e = g->GetComponent<EnemyController>();
        level1 row;
        row.maxhp = 2000000000;
        row.attack = 50;
        row.attackdistance = kind % 2 ? 700 : 70;
        row.movespeed = 60;
        row.attackspeed = 1.5f;
        row.goldpro = 100;
        row.goldnum = 30;
        row.showgoldnum = 3;
        row.magicpro = 20;
        row.magicnum = 1;
        row.energy = 5;
        e->SetDataEnemy(row);
        GameManager::AllEnemy.emplace_back(g);
    }

    void KillOne() {
        for (const auto& r : GameManager::AllEnemy) {
            if (!r) continue;
            auto* e = r->GetComponent<EnemyController>();
            if (e->isDeath || e->isShield) continue;
            e->curHpEnemy = 1;
            e->armor = 0;
            e->get_hit(100, false, 0, 0);
            Spawn(next_++, 7.0f);
            return;
        }
    }

    int enemies_;
    Setup setup_;
    int next_ = 1000;
    long frame_ = 0;
    UIGamePlayController* ui_ = nullptr;
    CastleController* castle_ = nullptr;
};

/// The timed loop: one frame an iteration, then the live enemies and objects as counters.
inline void MeasureFrames(benchmark::State& state, HeavyBattle& battle, bool render) {
    size_t objects = 0;
    for (auto _ : state) {
        battle.Frame(render);
        objects = Engine::ObjectCount();
    }
    state.counters["enemies"] = static_cast<double>(battle.live());
    state.counters["objects"] = static_cast<double>(objects);
}

}  // namespace benchkit
