// Cost of the local save for a well-advanced player (every hero unlocked, 400 owned items):
// one SaveAllGame after a battle, and the whole load at start (open the store, LoadData,
// LoadGame). The data folder is on disk: $OAK_BENCH_DIR, or ./bench_save_data.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/LoginState.h"
#include "state/SaveGameController.h"

namespace {

namespace fs = std::filesystem;

// An empty OAK_BENCH_DIR counts as unset. The subfolder is added in both cases because the fixture
// deletes the whole result with remove_all, which must not hit the folder the user named.
std::string BenchDir() {
    const char* env = std::getenv("OAK_BENCH_DIR");
    return (fs::path(env && *env ? env : fs::current_path().string()) / "bench_save_data").string();
}

// Clears the static state in memory only, as a new process would find it; the store on disk is not
// touched.
void ResetStore() {
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    LoginState::myFile.clear();
}

// Appends to the lists without clearing them, so ResetStore must come first or the item counts
// below no longer hold.
void FillAdvancedPlayer() {
    GameManager::countStart = 1;
    GameManager::key_stage = 87;
    GameManager::totalCoin = 1234567;
    GameManager::totalDiamond = 4321;
    GameManager::levelCastle = 64;
    GameManager::countListItem = 400;
    for (int h = 0; h < GameManager::kHeroCount; ++h) {
        GameManager::levelHero[h] = 40 + h;
        GameManager::levelStarHero[h] = 1 + h % 5;
        GameManager::soulStone[h] = 10 * h;
        GameManager::levelSkilHero[h] = {5.0f + h, 4.0f, 3.0f, 1.0f};
        // Hero h gets the six numbers from 6h on, so no two heroes share one: hero 2 gets 12 to
        // 17.
        DataController::HeroesBag.push_back(
            HeroesBag::Create(h, 6 * h, 6 * h + 1, 6 * h + 2, 6 * h + 3, 6 * h + 4, 6 * h + 5));
    }
    for (int s = 0; s < 87; ++s) GameManager::key_star[s] = 1 + s % 3;
    GameManager::allHeroBattle = {0, 3, 6, 9};
    for (int t = 0; t < GameManager::kItemTypes; ++t)
        DataController::Items.push_back(ItemController::Create(t, t, 1, 0));
    // The first argument equals the index. Items 0 to 65 get a last argument of 1, items 66 to 399
    // get 0. The count of 400 must agree with countListItem and with the check in LoadAtStart.
    for (int i = 0; i < 400; ++i)
        DataController::ItemBags.push_back(ItemController::Create(i, i % 35, 1 + i % 20, i < 66 ? 1 : 0));
    LoginState::myFile = "1234567890123456";
}

class SaveFixture : public benchmark::Fixture {
public:
    // The order matters: the old folder goes before Prefs opens it, so each run starts from an
    // empty store, and the filled player is saved once so that the timed code works on a store
    // that already holds it.
    void SetUp(const benchmark::State&) override {
        Log::SetSink([](LogLevel, std::string_view) {});
        std::error_code ec;
        fs::remove_all(dir_, ec);
        Paths::SetDataDir(dir_);
        Prefs::Open(dir_);
        ResetStore();
        SaveGameController::LoadData();
        SaveGameController::LoadGame();
        FillAdvancedPlayer();
        SaveGameController::SaveAllGame();
    }
    // Prefs is closed before its folder is deleted, and the static state is cleared for the next
    // benchmark.
    void TearDown(const benchmark::State&) override {
        Prefs::Close();
        ResetStore();
        std::error_code ec;
        fs::remove_all(dir_, ec);
        Log::SetSink(nullptr);
    }

protected:
    std::string dir_ = BenchDir();
};

// What a battle result changes: coins, diamonds, a stage's stars, mission progress, a new item.
BENCHMARK_F(SaveFixture, SaveAllGame)(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        ++n;
        GameManager::totalCoin += 150;
        GameManager::totalDiamond += 1;
        GameManager::key_star[n % 87] = 3;
        GameManager::progressMission[2] += 20;
        // The index wraps, so a long run stays inside the list: round 401 changes item 1 again.
        DataController::ItemBags[static_cast<size_t>(n % 400)].LevelItem += 1;
        if (!SaveGameController::SaveAllGame()) state.SkipWithError("save failed");
    }
}
BENCHMARK_REGISTER_F(SaveFixture, SaveAllGame)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Every saved key changes at once (the first save after a cloud restore).
BENCHMARK_F(SaveFixture, SaveAllGameEverythingChanged)(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        ++n;
        // The tables hold pointers to the live fields, so new saved fields listed there are
        // covered without a change here.
        for (const auto& f : GameManager::SavedInts()) *f.value += 1;
        for (const auto& f : GameManager::SavedIntArrays()) f.values[0] += 1;
        GameManager::levelSkilHero[0].x += 1;
        DataController::Items[0].LevelItem = n;
        DataController::ItemBags[0].LevelItem = n;
        // Alternates between -1 on odd rounds and 0 on even ones, so the value differs from the
        // round before.
        DataController::HeroesBag[0].IDItem1 = n % 2 ? -1 : 0;
        LoginState::myFile = std::to_string(n);
        if (!SaveGameController::SaveAllGame()) state.SkipWithError("save failed");
    }
}
BENCHMARK_REGISTER_F(SaveFixture, SaveAllGameEverythingChanged)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

// A process start: open the file, then LoadData and LoadGame.
BENCHMARK_F(SaveFixture, LoadAtStart)(benchmark::State& state) {
    for (auto _ : state) {
        // Closing and clearing sit inside the timed loop, so their cost is part of the result.
        Prefs::Close();
        ResetStore();
        Prefs::Open(dir_);
        SaveGameController::LoadData();
        SaveGameController::LoadGame();
        benchmark::DoNotOptimize(GameManager::totalCoin);
    }
    // Checked once, outside the timing: a load that read nothing would otherwise pass as a very
    // fast one.
    if (DataController::ItemBags.size() != 400) state.SkipWithError("load lost items");
}
BENCHMARK_REGISTER_F(SaveFixture, LoadAtStart)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
