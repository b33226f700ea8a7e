/*
 * Supplies the per-stage factors, either all 1 or parsed from a text file of kind, stage and
 * value. ReadStrength fills a local table and moves it into the caller's only after the last
 * check, so a failure leaves the caller's table as it was. Parsing stops at the first bad line and
 * names it by number. Row order is free, but each slot must be given exactly once.
 */
#include "Strength.h"

#include <fmt/core.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Balance.h"

namespace gamedb {

StrengthTable PlainStrength() {
    StrengthTable t;
    t.normal.assign(balance::kNormalStages, 1.0);
    t.dragon.assign(balance::kDragonStages, 1.0);
    return t;
}

bool ReadStrength(const std::string& path, StrengthTable& table, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the strength table " + path;
        return false;
    }
    StrengthTable t;
    // Zero marks a slot that has no row yet. No accepted value can be zero, since kStrengthMin is
    // 0.2.
    t.normal.assign(balance::kNormalStages, 0.0);
    t.dragon.assign(balance::kDragonStages, 0.0);
    t.mine = 0;
    std::string line;
    bool header = false;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = fmt::format("{}:{}: {}", path, n, why);
            return false;
        };
        if (!header) {
            if (line != "table,stage,strength") return fail("the header must be table,stage,strength");
            header = true;
            continue;
        }
        std::istringstream s(line);
        std::string kind, stageText, valueText;
        if (!std::getline(s, kind, ',') || !std::getline(s, stageText, ',') || !std::getline(s, valueText))
            return fail("want table,stage,strength");
        char* end = nullptr;
        const long stage = std::strtol(stageText.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "12x" leaves end at the x and is
        // refused. An empty text needs its own test because there end already points at the
        // terminator.
        if (stageText.empty() || *end) return fail("stage \"" + stageText + "\" is not a number");
        const double value = std::strtod(valueText.c_str(), &end);
        if (valueText.empty() || *end) return fail("strength \"" + valueText + "\" is not a number");
        // Written as a negated range so that nan, which strtod accepts, fails as well.
        if (!(value >= kStrengthMin && value <= kStrengthMax))
            return fail(fmt::format("strength {} is outside {}..{}", valueText, kStrengthMin, kStrengthMax));
        double* slot = nullptr;
        if (kind == "normal" && stage >= 1 && stage <= balance::kNormalStages) {
            slot = &t.normal[stage - 1];
        } else if (kind == "dragon" && stage >= 1 && stage <= balance::kDragonStages) {
            slot = &t.dragon[stage - 1];
        } else if (kind == "mine" && stage == 1) {
            slot = &t.mine;
        } else {
            return fail("no such stage: " + kind + " " + stageText);
        }
        if (*slot != 0) return fail("a second row for " + kind + " " + stageText);
        *slot = value;
    }
    if (!header) {
        error = path + ": empty";
        return false;
    }
    // The comma operator stores the message first and then makes false the returned value.
    for (int s = 0; s < balance::kNormalStages; ++s)
        if (t.normal[s] == 0) return error = fmt::format("{}: no row for normal stage {}", path, s + 1), false;
    for (int s = 0; s < balance::kDragonStages; ++s)
        if (t.dragon[s] == 0) return error = fmt::format("{}: no row for dragon step {}", path, s + 1), false;
    if (t.mine == 0) return error = path + ": no row for the mine", false;
    table = std::move(t);
    return true;
}

}  // namespace gamedb
