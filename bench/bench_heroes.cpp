// Per-frame cost of the heavy battle with four five-star heroes on the castle casting their skills
// whenever their cards are ready: N live enemies of every kind walking and attacking, the
// crossbow at castle level 70, a steady stream of deaths, and the heroes' attacks, second attacks,
// projectiles, area effects and field damage on top. The team is the heaviest one: the Dwarf and
// the Aasimar strike every enemy on the field (one effect each), Destiny fires forty bullets,
// Dyrr roots the whole field.
//
//   bench_heroes --benchmark_counters_tabular=true
//
// Each benchmark iteration is one frame of 1/60 s. "update" frames skip the render phase;
// "render" frames also collect the draw list for the null renderer, as a headless run does.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include "BattleBenchKit.h"
#include "battle/BattleHooks.h"
#include "battle/heroes/HeroModule.h"
#include "engine/render/RenderModule.h"

namespace {

constexpr std::array<int, 4> kTeam{1, 3, 6, 10};

class HeroBattle {
public:
    explicit HeroBattle(int enemies)
        : battle_(enemies, {"oak_bench_heroes", &ConfigureTeam, [this] { Cast(); }}) {
        // The warm-up's casts are not counted.
        casts_ = 0;
    }

    benchkit::HeavyBattle& battle() { return battle_; }
    long casts() const { return casts_; }

private:
    static void ConfigureTeam() {
        HeroModule::RegisterPrefabs();
        GameManager::levelTalent[13] = 5;  // the shortest cooldowns
        for (size_t slot = 0; slot < kTeam.size(); ++slot) {
            const int h = kTeam[slot];
            GameManager::allHeroBattle[slot] = h;
            GameManager::levelHero[h] = 100;
            GameManager::levelStarHero[h] = 5;
            GameManager::levelSkilHero[h] = {50, 50, 50, 1};
            HeroesBag bag;
            bag.BagID = h;
            DataController::HeroesBag.push_back(bag);
        }
    }

    /// Every card that is ready casts, the pool topped up so MP never holds a hero back.
    void Cast() {
        UIGamePlayController& ui = battle_.ui();
        for (int slot = 0; slot < 4; ++slot) {
            BattleHeroCardBase* card = ui.heroCards[static_cast<size_t>(slot)].Get();
            if (!card || !card->IsReady()) continue;
            ui.countMP = UIGamePlayController::maxMP;
            ui.checkUseSkill(slot);
            ++casts_;
        }
    }

    // Declared first: the battle's warm-up already casts.
    long casts_ = 0;
    benchkit::HeavyBattle battle_;
};

void Run(benchmark::State& state, bool render) {
    if (render) RenderModule::Install(true);
    HeroBattle heroes(static_cast<int>(state.range(0)));
    const auto started = std::chrono::steady_clock::now();
    benchkit::MeasureFrames(state, heroes.battle(), render);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    state.counters["casts"] = static_cast<double>(heroes.casts());
    // Milliseconds per frame as a plain average: an inverted rate is printed as seconds, with an "s".
    state.counters["ms/frame"] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
}

void BM_HeroBattleFrameUpdate(benchmark::State& state) {
    Run(state, false);
}
void BM_HeroBattleFrameRender(benchmark::State& state) {
    Run(state, true);
}

}  // namespace

BENCHMARK(BM_HeroBattleFrameUpdate)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_HeroBattleFrameRender)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

int main(int argc, char** argv) {
    return benchkit::RunBenchmarks(argc, argv);
}
