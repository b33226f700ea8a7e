// oakwarden-campaign: plays the whole game from a fresh install and writes what happened.
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "Campaign.h"
#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"

// Exit status 2 means a bad command line or an unreadable policy, 1 a campaign that ended with an
// error or output that could not be written, and 0 success or help.
int main(int argc, char** argv) {
    CampaignOptions o;
    bool help = false, quiet = false;
    CommandLine cl;
    cl.AddSwitch("--help", "show the options", &help);
    cl.AddAlias("-h", "--help");
    cl.AddInt("--seed", "N", "random seed (same seed = same campaign)", &o.seed, 0, INT64_MAX);
    cl.AddInt("--days-per-battle", "N", "a simulated day passes every N battles (default 8)",
              &o.battlesPerDay, 1, 1000);
    cl.AddInt("--stop-stage", "N", "stop once N stages are passed (default 120, then the Dragon ladder)",
              &o.stopStage, 1, 120);
    cl.AddInt("--dragon-days", "N", "simulated days on the Dragon ladder after stage 120 (default 30)",
              &o.dragonDays, 0, 1000);
    cl.AddNumber("--dt", "S", "battle frame time in seconds (default 1/60, as the game)", &o.dt, 1.0 / 240,
                 1.0 / 10);
    cl.AddString("--out", "DIR", "output folder (default campaign-out)", &o.outDir);
    cl.AddString("--policy", "FILE", "JSON weights of the spender (see Spender.h)", &o.policyFile);
    cl.AddString("--assets", "DIR", "package folder (default: the build's)", &o.assets);
    cl.AddInt("--max-tries", "N", "give up on a stage lost N times (default 12)", &o.maxTries, 1, 1000);
    cl.AddSwitch("--quiet", "no progress line", &quiet);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    if (!cl.Parse(args, error)) {
        std::fprintf(stderr, "oakwarden-campaign: %s\n%s", error.c_str(),
                     cl.Usage("oakwarden-campaign").c_str());
        return 2;
    }
    // Read only after Parse has succeeded, so a bad option next to --help still ends with the
    // error and status 2.
    if (help) {
        std::fputs(cl.Usage("oakwarden-campaign").c_str(), stdout);
        return 0;
    }
    o.progress = !quiet;
    // A policy that cannot be read is refused before anything is written.
    if (!o.policyFile.empty()) {
        // This copy is thrown away: the load is only a check, and the campaign is given the path
        // in the options, not these weights.
        SpendPolicy policy;
        if (!Spender::LoadPolicy(o.policyFile, policy, error)) {
            std::fprintf(stderr, "oakwarden-campaign: %s\n", error.c_str());
            return 2;
        }
    }
    // The game's own chatter would drown the progress line; warnings and errors still show.
    // On a terminal the line first steps off the progress line.
    static const bool terminal = isatty(STDERR_FILENO) == 1;
    Log::SetSink([](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning || level == LogLevel::Error)
            std::fprintf(stderr, "%s%.*s\n", terminal ? "\n" : "", static_cast<int>(line.size()), line.data());
    });
    const CampaignResult r = Campaign::Run(o);
    // Outputs are written before r.error is looked at, so a campaign that stopped early still
    // leaves its files and its summary line for diagnosis.
    if (!Campaign::WriteOutputs(o, r, error)) {
        std::fprintf(stderr, "oakwarden-campaign: %s\n", error.c_str());
        return 1;
    }
    // Stays 0 when no stage has an entry, so the summary also prints for a campaign without
    // battles.
    int maxTries = 0;
    for (int t : r.triesPerStage) maxTries = std::max(maxTries, t);
    std::printf(
        "seed %lld: %zu battles, %d stages passed (at most %d tries), %d days, mine %d/%d days, Dragon step "
        "%d, "
        "%.1f s wall\n",
        static_cast<long long>(o.seed), r.rows.size(), r.stagesPassed, maxTries, r.days, r.mineDays,
        r.mineOpenDays, r.dragonStep, r.wallSeconds);
    if (!r.error.empty()) {
        std::fprintf(stderr, "oakwarden-campaign: %s\n", r.error.c_str());
        return 1;
    }
    return 0;
}
