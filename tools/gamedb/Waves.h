#pragma once
// Lays out the wave tables from the balance curves: which enemies, when, on which lane, and
// with what statistics and drops.
#include <vector>

#include "Strength.h"
#include "data/TableRecords.h"

namespace gamedb {

/// What one generated stage came to, for the summary and the checks.
struct StageReport {
    int stage = 0;     // 1-based
    int strength = 0;  // normal stage whose expected player it is scaled to
    int rows = 0;
    int seconds = 0;          // from the first to the last spawn
    double challenge = 0;     // target incoming HP rate / expected damage rate
    double factor = 1;        // the calibrated strength factor on the curves' enemies
    double playerDps = 0;     // expected effective damage per second
    double standardHp = 0;    // HP of a plain melee enemy, variant 1
    int castleHp = 0;         // expected castle HP
    double coins = 0;         // expected coins over the stage
    double hpTotal = 0;       // effective HP of the regular rows (armour counted)
    double averageRowHp = 0;  // hpTotal per regular row: the yardstick of bosses and the mine
};

struct WaveTables {
    std::vector<level1> normal;
    std::vector<level2> mine;
    std::vector<level3> dragon;
    std::vector<StageReport> normalStages;
    std::vector<StageReport> dragonStages;
};

WaveTables BuildWaves(const StrengthTable& factors);

}  // namespace gamedb
