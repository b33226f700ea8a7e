/*
 * Tests a generated database and gathers a message for each failure instead of stopping at the
 * first, so one run shows the whole list. CheckDatabase is the entry point: it passes the two
 * staged wave tables through CheckStageTable and the upgrade tables through CheckRising, and
 * compares sizes and a few values directly. Its last step works from the stage reports rather than
 * the rows, weighing two normal stages against a player without upgrades.
 */
#include "Checks.h"

#include <fmt/core.h>

#include <set>
#include <string>

#include "Balance.h"

namespace gamedb {
namespace {

// Every name the wave spawner maps to an enemy resource (other names fall back to resource 24).
const std::set<std::string>& SpawnerNames() {
    static const std::set<std::string> kNames = [] {
        std::set<std::string> names = {
            "gebulinzhan1", "gebulinzhan2", "gebulinwu1",   "gebulinwu2",   "gebulinzhan3", "gebulinzhan4",
            "gebulinwu3",   "gebulinwu4",   "shourenzhan1", "shourenzhan2", "shourenzhan3", "shourenzhan4",
            "shourenfu1",   "shourenfu2",   "jumosen1",     "jumosen2",     "jumobing1",    "jumobing2",
            "jumobing3",    "jumobing4",    "jumosen3",     "jumosen4",     "jumohei1",     "jumohei2",
            "jumohei3",     "jumohei4",     "gebulinboom1", "gebulinboom2", "lvlong",       "huanglong"};
        // Each family gets the suffixes 1 to 4, such as shourenkuang1 to shourenkuang4: 11
        // families give 44 names, which join the 30 spelled out above.
        for (const char* family : {"shourenkuang", "shourenwu", "jumofu", "tongku", "chongzi", "xiezi",
                                   "nvwwu", "shanding", "jiaoying", "jinglingnv", "jinglingnan"})
            for (int v = 1; v <= 4; ++v) names.insert(family + std::to_string(v));
        return names;
    }();
    return kNames;
}

bool IsBossName(const std::string& n) {
    return n == "gebulinboom1" || n == "gebulinboom2" || n == "lvlong" || n == "huanglong";
}

// endUid is one past the last uid, so an endUid of 4 asks for 3 rows. With bossEveryTen set,
// bosses belong to the stages divisible by kBossEvery; without it, every stage must end with one.
template <typename Row>
void CheckStageTable(const char* table, const std::vector<Row>& rows, int stages, int endUid,
                     bool bossEveryTen, std::vector<std::string>& errors) {
    auto fail = [&](const std::string& what) { errors.push_back(fmt::format("{}: {}", table, what)); };
    if (static_cast<int>(rows.size()) != endUid - 1)
        fail(fmt::format("{} rows, want {}", rows.size(), endUid - 1));
    // previousQuality is not reset between stages, so item quality may not drop anywhere in the
    // table.
    int stage = 0, previousQuality = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        if (r.uid != static_cast<int>(i) + 1) fail(fmt::format("row {} has uid {}", i, r.uid));
        // An id of 1 opens a stage, so its spawn time is not compared with the row before; ids 1,
        // 2, 3, 1, 2 make two stages. The next branch tests i == 0 first, so rows[i - 1] is read
        // only from the second row on.
        if (r.id == 1) {
            ++stage;
        } else if (i == 0 || r.id != rows[i - 1].id + 1) {
            fail(fmt::format("uid {}: id {} does not follow its stage", r.uid, r.id));
        } else if (r.time <= rows[i - 1].time) {
            fail(fmt::format("uid {}: spawn time {} does not rise", r.uid, r.time));
        }
        if (r.line < 0 || r.line > 6) fail(fmt::format("uid {}: lane {}", r.uid, r.line));
        if (!SpawnerNames().count(r.actortype))
            fail(fmt::format("uid {}: unknown actortype {}", r.uid, r.actortype));
        if (r.maxhp < 1 || r.attack < 1 || r.movespeed < 1 || r.attackdistance < 1)
            fail(fmt::format("uid {}: empty statistics", r.uid));
        // The pickup count is tested first, as a zero would break the remainder. 250 coins in 3
        // pickups fail with 1 left over; 249 pass.
        if (r.showgoldnum < 1 || r.goldnum % r.showgoldnum != 0)
            fail(fmt::format("uid {}: {} coins in {} pickups", r.uid, r.goldnum, r.showgoldnum));
        if (r.equiphud > 0 && (r.equipcolor < 1 || r.equipcolor > 4))
            fail(fmt::format("uid {}: item quality {}", r.uid, r.equipcolor));
        if (r.equipcolor < previousQuality) fail(fmt::format("uid {}: item quality falls", r.uid));
        previousQuality = r.equipcolor;
        // The size test goes first so that rows[i + 1] is never read past the end.
        const bool lastOfStage = i + 1 == rows.size() || rows[i + 1].id == 1;
        const bool wantBoss = lastOfStage && (!bossEveryTen || stage % balance::kBossEvery == 0);
        if (wantBoss && r.isboss != 1) fail(fmt::format("stage {} does not end with a boss", stage));
        if (r.isboss != (IsBossName(r.actortype) ? 1 : 0)) fail(fmt::format("uid {}: boss flag", r.uid));
        // In a bossEveryTen table a boss may stand in any row of a boss stage, which lets two
        // close it; otherwise only the last row may hold one.
        if (r.isboss && (bossEveryTen ? stage % balance::kBossEvery != 0 : !lastOfStage))
            fail(fmt::format("uid {}: boss out of place", r.uid));
    }
    if (stage != stages) fail(fmt::format("{} stage markers, want {}", stage, stages));
}

// from is a 1-based row number: the first pair compared is row from + 1 against row from. Equal
// neighbours fail too, and a table with fewer than two rows passes.
template <typename Row, typename Key>
void CheckRising(const char* table, const std::vector<Row>& rows, int from, Key key,
                 std::vector<std::string>& errors) {
    for (size_t i = 1; i < rows.size(); ++i)
        if (static_cast<int>(i) + 1 > from && !(key(rows[i]) > key(rows[i - 1])))
            errors.push_back(fmt::format("{}: row {} does not rise", table, i + 1));
}

}  // namespace

std::vector<std::string> CheckDatabase(const Database& db) {
    using namespace balance;
    std::vector<std::string> errors;
    CheckStageTable("level1", db.waves.normal, kNormalStages, kNormalRows + 1, true, errors);
    CheckStageTable("level3", db.waves.dragon, kDragonStages, kDragonRows + 1, false, errors);
    for (const level2& r : db.waves.mine) {
        if (r.goldpro < 90 || r.goldnum < 1)
            errors.push_back(fmt::format("level2 id {}: not a gold rush", r.id));
        if (!SpawnerNames().count(r.actortype)) errors.push_back("level2: unknown actortype " + r.actortype);
    }
    if (db.heroes.size() != kMaxLevel || db.castle.size() != kMaxLevel || db.heroPrices.size() != kMaxLevel)
        errors.push_back("hero and castle tables need levels 1..100");
    if (db.skills.size() != kMaxSkillLevel || db.skillPrices.size() != kMaxSkillLevel)
        errors.push_back("skill tables need levels 1..50");
    if (db.equipment.size() != kMaxEquipLevel) errors.push_back("EquipmentBase needs StarLv 1..20");
    if (db.rewards.size() != kMissionSteps) errors.push_back("RewardData needs steps 1..120");
    CheckRising(
        "HeroBasics.attack", db.heroes, 1, [](const HeroBasics& r) { return r.attack; }, errors);
    CheckRising(
        "TownGrade.attack", db.castle, 1, [](const TownGrade& r) { return r.attack; }, errors);
    CheckRising(
        "TownGrade.maxhp", db.castle, 1, [](const TownGrade& r) { return r.maxhp; }, errors);
    // Starting from row 2 leaves the step between rows 1 and 2 unchecked; row 3 against row 2 is
    // the first pair.
    CheckRising(
        "TownGrade.gold", db.castle, 2, [](const TownGrade& r) { return r.gold; }, errors);
    for (int h = 0; h < 11; ++h)
        CheckRising(
            "BuyHeroRank", db.heroPrices, 1, [h](const BuyHeroRank& r) { return r.PriceOf(h); }, errors);
    CheckRising(
        "BuySkillRank", db.skillPrices, 1, [](const BuySkillRank& r) { return r.skillgold1; }, errors);
    CheckRising(
        "RewardData.killOrc", db.rewards, 1, [](const RewardData& r) { return r.killOrc; }, errors);
    CheckRising(
        "RewardData.skillnum", db.rewards, 1, [](const RewardData& r) { return r.skillnum; }, errors);
    CheckRising(
        "RewardData.tongguanjl", db.rewards, 1, [](const RewardData& r) { return r.tongguanjl; }, errors);
    if (!db.rewards.empty() && db.rewards.back().starNum != 360)
        errors.push_back("RewardData: stars must reach 360");
    for (const SkillBasics& s : db.skills)
        if (s.friendattackspeed <= 0.1f) errors.push_back("SkillBasics: attack interval factor too small");

    // A fresh player wins stage 1 with room to spare; a player who never upgrades is stopped.
    const gamedb::StageReport& first = db.waves.normalStages.front();
    // Load is the damage per second the stage demands, divided by what the player deals. 3000 hit
    // points over 30 seconds need 100 per second, so a player dealing 250 has a load of 0.4, and
    // above 1 the stage asks for more than the player has.
    const double freshLoad = first.hpTotal / first.seconds / FreshPlayer(first.seconds).Total();
    if (freshLoad > 0.5) errors.push_back(fmt::format("stage 1 load on a fresh player is {:.2f}", freshLoad));
    const gamedb::StageReport& later = db.waves.normalStages[14];
    const double stuckLoad = later.hpTotal / later.seconds / FreshPlayer(later.seconds).Total();
    if (stuckLoad < 1.5)
        errors.push_back(fmt::format("stage 15 is won without upgrades (load {:.2f})", stuckLoad));
    return errors;
}

}  // namespace gamedb
