#pragma once
// What the command line asked for.
#include <cstdint>
#include <string>

#include "battle/BattleModule.h"

struct RunOptions {
    bool help = false;
    bool headless = false;
    double dt = 1.0 / 60.0;
    int64_t seed = 0;
    int64_t frames = -1;
    double seconds = -1;
    std::string until;
    std::string dataDir;
    std::string assets;
    std::string config;
    std::string scene;
    std::string report;
    std::string screenshot;
    std::string login;
    bool gallery = false;
    std::string viewSkeleton;
    std::string animation;
    BattleOptions battle;
    int64_t stage = -1;
    std::string team;
};
