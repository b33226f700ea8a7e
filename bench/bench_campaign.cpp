// A whole campaign of one seed, fresh install to Dragon step 100, on one core: the figure the
// balance work is held to (at most 120 s of wall time). One iteration; the wall time is the result.
//
//   taskset -c 3 bench_campaign --benchmark_repetitions=3
//
// Each repetition plays in a child process forked from the untouched benchmark program, so it
// starts from a fresh install in memory too: nothing of an earlier run's game state, caches,
// objects or installed systems carries over.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Campaign.h"

namespace {

struct Figures {
    double stages = 0, dragonStep = 0, battles = 0, days = 0;
    char error[256] = {};
};

// Plays the campaign in a child; false (with `f.error`) if it could not run or failed.
bool PlayInChild(const std::string& outDir, Figures& f) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::snprintf(f.error, sizeof f.error, "no pipe for the child");
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::snprintf(f.error, sizeof f.error, "cannot fork the child");
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        CampaignOptions options;
        options.seed = 1;
        options.outDir = outDir;
        options.progress = false;
        const CampaignResult result = Campaign::Run(options);
        Figures out;
        out.stages = result.stagesPassed;
        out.dragonStep = result.dragonStep;
        out.battles = static_cast<double>(result.rows.size());
        out.days = result.days;
        std::snprintf(out.error, sizeof out.error, "%s", result.error.c_str());
        const bool sent = write(fds[1], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    const bool got = read(fds[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::snprintf(f.error, sizeof f.error, "the campaign's child process failed (status %d)", status);
        return false;
    }
    return f.error[0] == '\0';
}

void BM_CampaignOneSeed(benchmark::State& state) {
    const auto out = std::filesystem::temp_directory_path() / "oakwarden-bench-campaign";
    for (auto _ : state) {
        Figures f;
        if (!PlayInChild(out.string(), f)) {
            state.SkipWithError(f.error);
            break;
        }
        state.counters["stages"] = f.stages;
        state.counters["dragonStep"] = f.dragonStep;
        state.counters["battles"] = f.battles;
        state.counters["days"] = f.days;
    }
}
BENCHMARK(BM_CampaignOneSeed)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
