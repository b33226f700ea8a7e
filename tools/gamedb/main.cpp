// gamedb: writes the game database Vorlash.db from the balance curves.
//   gamedb OUTPUT.db            write the database (fails, writing nothing, if a check breaks)
//   gamedb --summary            print the curves and the per-stage figures used in docs/balance.md
//   --strength FILE             the per-stage strength table (default tools/gamedb/StageStrength.csv)
#include <fmt/core.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Balance.h"
#include "Checks.h"
#include "DbWriter.h"
#include "Strength.h"

namespace {

using namespace gamedb;

// Rows are appended in rising order from level or step 1, so the row for level l sits at index l -
// 1. Summary indexes the tables that way, so a skipped or reordered row would shift its figures
// without any error.
Database Build(const StrengthTable& strength) {
    using namespace balance;
    Database db;
    for (int l = 1; l <= kMaxLevel; ++l) {
        db.heroPrices.push_back(HeroPriceRow(l));
        db.heroes.push_back(HeroRow(l));
        db.castle.push_back(CastleRow(l));
    }
    for (int l = 1; l <= kMaxSkillLevel; ++l) {
        db.skillPrices.push_back(SkillPriceRow(l));
        db.skills.push_back(SkillRow(l));
    }
    for (int l = 1; l <= kMaxEquipLevel; ++l) db.equipment.push_back(EquipmentRow(l));
    for (int n = 1; n <= kMissionSteps; ++n) db.rewards.push_back(RewardRow(n));
    db.waves = BuildWaves(strength);
    return db;
}

// Writes everything to PATH.tmp first and renames it at the end, so an existing database at path
// is untouched until the new one is complete. The temporary file sits beside the target, which
// keeps the rename inside one directory.
bool Write(const Database& db, const std::string& path) {
    const std::string tmp = path + ".tmp";
    DbWriter w;
    // The tables in the order the game's format lists them.
    const bool ok = w.Open(tmp) && w.WriteTable(db.heroPrices) && w.WriteTable(db.skillPrices) &&
                    w.WriteTable(db.equipment) && w.WriteTable(db.heroes) && w.WriteTable(db.skills) &&
                    w.WriteTable(db.castle) && w.WriteTable(db.rewards) && w.WriteTable(db.waves.normal) &&
                    w.WriteTable(db.waves.mine) && w.WriteTable(db.waves.dragon) && w.Finish();
    // The && chain stops at the first step that fails, so no later table is attempted and the
    // partial file is removed.
    if (!ok) {
        std::fprintf(stderr, "gamedb: %s\n", w.Error().c_str());
        std::filesystem::remove(tmp);
        return false;
    }
    std::error_code ec;
    // The error_code overload reports a failed move through ec instead of throwing.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "gamedb: cannot move %s to %s: %s\n", tmp.c_str(), path.c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

// Prints fixed sample levels and stages, so the tables must reach level 100, skill level 50,
// normal stage 120 and dragon stage 100.
void Summary(const Database& db) {
    using namespace balance;
    fmt::print("level  hero.atk  castle.atk  castle.hp  castle.gold  elf.price  skill1.price(l=level/2)\n");
    for (int l : {1, 2, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}) {
        // Level 1 halves to 0, which would index before the first row, so it is raised to 1; level
        // 5 gives skill level 2.
        const int sl = std::max(1, l / 2);
        fmt::print("{:5}  {:8}  {:10}  {:9}  {:11}  {:9}  {:8}\n", l, db.heroes[l - 1].attack,
                   db.castle[l - 1].attack, db.castle[l - 1].maxhp, db.castle[l - 1].gold,
                   db.heroPrices[l - 1].Sylwyn, db.skillPrices[sl - 1].skillgold1);
    }
    fmt::print("\nstage  level  rows  secs  load  strength  dps      row.hp    castle.hp  coins\n");
    long long coins = 0;
    for (const StageReport& r : db.waves.normalStages) {
        // Every stage adds to the total, though only some are printed; the fraction of a coin is
        // cut off per stage.
        coins += static_cast<long long>(r.coins);
        const int s = r.stage;
        if (s <= 3 || s % 10 == 0 || s % 10 == 1 || s == 5 || s == 15) {
            fmt::print("{:5}  {:5}  {:4}  {:4}  {:.2f}  {:8.3f}  {:7.0f}  {:8.0f}  {:9}  {:7.0f}\n", s,
                       ExpectedLevel(s), r.rows, r.seconds, r.challenge, r.factor, r.playerDps,
                       r.averageRowHp, r.castleHp, r.coins);
        }
    }
    const StageReport& first = db.waves.normalStages.front();
    fmt::print("\nstage 1, fresh player: {:.0f} dps, load {:.2f}\n", FreshPlayer(first.seconds).Total(),
               first.hpTotal / first.seconds / FreshPlayer(first.seconds).Total());
    // Load is the stage's HP per second divided by the player's damage per second: 6000 HP over 60
    // s against 80 dps gives 100 / 80 = 1.25. Above 1, HP arrives faster than it can be removed.
    for (int s : {5, 10, 15, 20}) {
        const StageReport& r = db.waves.normalStages[s - 1];
        fmt::print("stage {}, player who never upgrades: load {:.2f}\n", s,
                   r.hpTotal / r.seconds / FreshPlayer(r.seconds).Total());
    }
    fmt::print("coins dropped over all 120 stages: {}\n", coins);

    fmt::print("\ndragon  like.stage  rows  secs  load  strength  row.hp   coins\n");
    for (int d : {1, 2, 10, 25, 50, 75, 100}) {
        const StageReport& r = db.waves.dragonStages[d - 1];
        fmt::print("{:6}  {:10}  {:4}  {:4}  {:.2f}  {:8.3f}  {:7.0f}  {:6.0f}\n", d,
                   DragonEquivalentStage(d), r.rows, r.seconds, r.challenge, r.factor, r.averageRowHp,
                   r.coins);
    }
    long long mineCoins = 0;
    for (const level2& r : db.waves.mine) mineCoins += r.goldnum;
    fmt::print("goblin mine: {} goblins over {} s, {} coins if all fall\n", db.waves.mine.size(),
               db.waves.mine.back().time, mineCoins);

    // Can the expected upgrades be paid? Castle to the next stage's level, the Elf and the Dwarf
    // to it too, the two side heroes to 85 % of it, the card skills; against the stage drops, the
    // stage and star missions and the starting 5000 coins (kill missions, chests, the mine and
    // the sign-in calendar come on top).
    fmt::print("\nstage  level  paid.by.drops  paid.by.missions  upgrades.cost  covered\n");
    // Income accumulates from stage to stage, while the cost below is rebuilt from zero each time
    // as the full price of reaching the stage's levels. Both sides are therefore totals since the
    // start.
    double drops = 0, missions = 0;
    for (int s = 1; s <= kNormalStages; ++s) {
        drops += db.waves.normalStages[s - 1].coins;
        missions += db.rewards[s - 1].tongguanjl + db.rewards[s - 1].starNumjl;
        // The last stage has no successor, so its own level is used there.
        const int level = ExpectedLevel(std::min(kNormalStages, s + 1));
        // The fraction is cut off: level 10 gives 8.5, so 8. Level 1 would give 0 and is raised to
        // 1.
        const int side = std::max(1, static_cast<int>(0.85 * level));
        // Level loops start at 2, so level 1 counts as free. For the card skills, hero level 30
        // gives 10.5, cut to 10, and skill prices 1 to 9 are added.
        double cost = 0;
        for (int l = 2; l <= level; ++l)
            cost += db.castle[l - 1].gold + db.heroPrices[l - 1].PriceOf(0) + db.heroPrices[l - 1].PriceOf(1);
        for (int l = 2; l <= side; ++l)
            cost += db.heroPrices[l - 1].PriceOf(7) + db.heroPrices[l - 1].PriceOf(3);
        // Each hero's card skill, kept at about a third of the hero's level.
        for (int heroLevel : {level, level, side, side})
            for (int l = 1; l < static_cast<int>(0.35 * heroLevel); ++l)
                cost += db.skillPrices[l - 1].skillgold1;
        // At level 1 nothing has been bought and the cost is 0, so the divisor is held at 1 or
        // more. A covered value of 1.00 means the income so far exactly pays for the upgrades.
        if (s <= 3 || s % 20 == 0 || s == 10)
            fmt::print("{:5}  {:5}  {:13.0f}  {:16.0f}  {:13.0f}  {:7.2f}\n", s, level, drops, missions, cost,
                       (drops + missions + 5000) / std::max(1.0, cost));
    }
}

}  // namespace

// Exits with 2 for bad usage, 1 when reading, checking or writing fails, and 0 otherwise.
int main(int argc, char** argv) {
    std::string strengthFile = OAK_GAMEDB_STRENGTH, target;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--strength" && i + 1 < argc) {
            strengthFile = argv[++i];
        } else if (target.empty() && (arg == "--summary" || arg.rfind("--", 0) != 0)) {
            target = arg;
        } else {
            // A second target, an unknown option or a --strength without its value ends up here;
            // the emptied target leads to the usage message.
            target.clear();
            break;
        }
    }
    if (target.empty()) {
        std::fprintf(stderr, "usage: gamedb [--strength FILE] OUTPUT.db | gamedb [--strength FILE] --summary\n");
        return 2;
    }
    StrengthTable strength;
    std::string error;
    if (!ReadStrength(strengthFile, strength, error)) {
        std::fprintf(stderr, "gamedb: %s\n", error.c_str());
        return 1;
    }
    const Database db = Build(strength);
    const std::vector<std::string> errors = CheckDatabase(db);
    // All check errors are printed, not just the first. The summary still appears after a failed
    // check, but the exit code is then 1.
    for (const std::string& e : errors) std::fprintf(stderr, "gamedb: %s\n", e.c_str());
    if (target == "--summary") {
        Summary(db);
        return errors.empty() ? 0 : 1;
    }
    if (!errors.empty()) return 1;
    return Write(db, target) ? 0 : 1;
}
