// A whole campaign of one seed, fresh install to Dragon step 100, on one core: the figure the
// balance work is held to (at most 120 s of wall time). One iteration; the wall time is the result.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Campaign.h"

namespace {

void BM_CampaignOneSeed(benchmark::State& state) {
    const auto out = std::filesystem::temp_directory_path() / "oakwarden-bench-campaign";
    for (auto _ : state) {
        CampaignOptions options;
        options.seed = 1;
        options.outDir = out.string();
        options.progress = false;
        const CampaignResult result = Campaign::Run(options);
        if (!result.error.empty()) state.SkipWithError(result.error.c_str());
        state.counters["stages"] = result.stagesPassed;
        state.counters["dragonStep"] = result.dragonStep;
        state.counters["battles"] = static_cast<double>(result.rows.size());
        state.counters["days"] = result.days;
    }
}
BENCHMARK(BM_CampaignOneSeed)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
