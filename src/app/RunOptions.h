#pragma once
// What the command line (and a play script's `option` lines) asked for.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleModule.h"

class CommandLine;

struct RunOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    double dt = 1.0 / 60.0;
    int64_t seed = 0;
    int64_t frames = -1;
    double seconds = -1;
    /// A headless run never runs longer than this many seconds of frames, whatever else it waits for.
    double maxSeconds = 600;
    std::string until;
    std::string dataDir;
    std::string assets;
    std::string config;
    std::string scene;
    std::string report;
    std::string screenshot;
    std::string login;
    bool gallery = false;
    int64_t page = -1;  // --page N, 1-based
    std::string viewSkeleton;
    std::string animation;
    std::string input;
    std::string record;
    BattleOptions battle;
    int64_t stage = -1;
    std::string team;
};

namespace RunOptionsCli {
/// Declares every flag of the program on `cl`, writing into `o`.
void AddFlags(CommandLine& cl, RunOptions& o);
/// Checks the options against each other (after the script's options are merged); empty if
/// fine, otherwise one line for a usage error.
std::string Check(RunOptions& o);
/// The options a recording starts with, so its replay runs the same way: seed, frame time,
/// first scene, battle set-up, login and autoplay.
std::vector<std::vector<std::string>> RecordingHeader(const RunOptions& o);
}  // namespace RunOptionsCli
