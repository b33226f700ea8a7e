#pragma once
// The per-stage enemy strength table (tools/gamedb/StageStrength.csv): a factor on the enemy
// hit points and blows of every normal stage, every Dragon island step and the goblin mine, on top
// of the balance curves. The campaign calibration (tools/campaign/calibrate) writes it from
// simulated play; it is read at build time so the database stays a pure function of the
// repository.
#include <string>
#include <vector>

namespace gamedb {

struct StrengthTable {
    std::vector<double> normal;  // index 0 = stage 1
    std::vector<double> dragon;  // index 0 = step 1
    double mine = 1;
};

/// Every factor 1: the curves alone.
StrengthTable PlainStrength();
/// Reads the table; false with a one-line error (missing row, unknown table, bad number).
bool ReadStrength(const std::string& path, StrengthTable& table, std::string& error);

/// A factor k raises the enemies' hit points k times and their blows sqrt(k) times, a boss's hit
/// points sqrt(k) times too. Tougher rows bring enemies to the castle, where many small losses
/// add up to a castle HP left that follows the factor; harder blows alone make a battle all or
/// nothing (the few enemies that slip through decide it), a tougher boss only a longer one.
inline constexpr double kStrengthMin = 0.2, kStrengthMax = 20;

}  // namespace gamedb
