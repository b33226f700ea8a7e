// The game database the build writes into the package folder: its shape and the content rules
// the battle and progression screens rely on.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <type_traits>

#include "DataTestSupport.h"
#include "data/DataService.h"

namespace fs = std::filesystem;

namespace {

// Built on first use and returned by reference from then on, so every test names the same file.
const fs::path& GameDatabase() {
    static const fs::path kPath = fs::path(OAK_ASSET_DIR) / "Vorlash.db";
    return kPath;
}

// One service is shared by the whole suite, which suits tests that only query it. It is held by a
// static raw pointer, created before the first test and deleted after the last.
class GameDatabaseContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Read a copy, the way the game does, so the package file is never touched.
        const fs::path dir = datatest::ScratchDir("GameDatabase");
        // The first argument is the working copy, the second the package file it is taken from.
        // ScratchDir empties the folder on each run, so a copy from an earlier build is never
        // reused.
        ds_ = new DataService((dir / "Vorlash.db").string(), GameDatabase().string());
    }
    static void TearDownTestSuite() {
        delete ds_;
        ds_ = nullptr;
    }
    static inline DataService* ds_ = nullptr;
};

// Lists name and SQL type of each column as the schema declares them, in visiting order. It uses
// the same visitor and ColumnType as the fixture writer, so both agree on what a table looks like.
template <typename T>
std::vector<std::pair<std::string, std::string>> Expected() {
    std::vector<std::pair<std::string, std::string>> columns;
    T probe{};
    Table<T>::Fields(probe, [&](const char* column, auto& field) {
        columns.emplace_back(column, ColumnType<std::decay_t<decltype(field)>>());
    });
    return columns;
}

// Reads the columns the file really has. In a table_info row, column 1 is the name and column 2
// the declared type. An absent table yields no rows, so it shows up as an empty list that matches
// no schema.
std::vector<std::pair<std::string, std::string>> Actual(sqlite3* db, const char* table) {
    std::vector<std::pair<std::string, std::string>> columns;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, (std::string("PRAGMA table_info(") + table + ")").c_str(), -1, &stmt, nullptr);
    // The text pointers are valid only until the next step, so they are copied into strings at
    // once.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                             reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
    sqlite3_finalize(stmt);
    return columns;
}

TEST(GameDatabaseFile, HasEveryTableAndColumnInOrder) {
    // Checked first because a read-only open does not create a missing file, and this failure
    // prints the path that was expected.
    ASSERT_TRUE(fs::exists(GameDatabase())) << GameDatabase();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(GameDatabase().string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    EXPECT_EQ(Actual(db, "BuyHeroRank"), Expected<BuyHeroRank>());
    EXPECT_EQ(Actual(db, "BuySkillRank"), Expected<BuySkillRank>());
    EXPECT_EQ(Actual(db, "EquipmentBase"), Expected<EquipmentBase>());
    EXPECT_EQ(Actual(db, "HeroBasics"), Expected<HeroBasics>());
    EXPECT_EQ(Actual(db, "SkillBasics"), Expected<SkillBasics>());
    EXPECT_EQ(Actual(db, "TownGrade"), Expected<TownGrade>());
    EXPECT_EQ(Actual(db, "RewardData"), Expected<RewardData>());
    EXPECT_EQ(Actual(db, "level1"), Expected<level1>());
    EXPECT_EQ(Actual(db, "level2"), Expected<level2>());
    EXPECT_EQ(Actual(db, "level3"), Expected<level3>());
    // Fixed counts guard against a column being dropped from the schema and the file together,
    // which the comparisons above would accept.
    EXPECT_EQ(Expected<level1>().size(), 31u);
    EXPECT_EQ(Expected<level2>().size(), 28u);
    EXPECT_EQ(Expected<SkillBasics>().size(), 38u);
    sqlite3_close(db);
}

TEST_F(GameDatabaseContent, LevelTablesCoverEveryLevelTheGameAsksFor) {
    // Pairs a table with its highest level and a lookup. The lambdas need no capture because ds_
    // is static.
    struct Range {
        const char* table;
        int last;
        std::function<bool(int)> has;
    };
    const std::vector<Range> ranges = {
        {"HeroBasics", 100, [](int l) { return ds_->GetHeroBasicsAtLevel(l).has_value(); }},
        {"BuyHeroRank", 100, [](int l) { return ds_->GetHeroRankAtLevel(l).has_value(); }},
        {"TownGrade", 100, [](int l) { return ds_->GetTownGradeAtLevel(l).has_value(); }},
        {"BuySkillRank", 50, [](int l) { return ds_->GetSkillAtLevel(l).has_value(); }},
        {"SkillBasics", 50, [](int l) { return ds_->GetSkillBasicAtLevel(l).has_value(); }},
        {"EquipmentBase", 20, [](int l) { return ds_->GetEquipmentBaseAtLevel(l).has_value(); }},
        {"RewardData", 120, [](int l) { return ds_->GetRewardAtLevel(l).has_value(); }},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.table);
        for (int level = 1; level <= r.last; ++level) EXPECT_TRUE(r.has(level)) << level;
        // The levels just outside the range must be absent, so a table with surplus rows fails as
        // well as one with too few.
        EXPECT_FALSE(r.has(0));
        EXPECT_FALSE(r.has(r.last + 1));
    }
}

TEST_F(GameDatabaseContent, ProgressionRisesAndMissionTargetsClimb) {
    // Starting from 0 means that level 1 must already have positive attack, castle hp and price.
    // Gold is compared only from level 2 on, so the first castle level may cost nothing.
    int previousAttack = 0, previousHp = 0, previousGold = 0, previousPrice = 0;
    for (int level = 1; level <= 100; ++level) {
        // Dereferenced without a check, so this relies on levels 1 to 100 being present, which the
        // coverage test above verifies.
        const HeroBasics hero = *ds_->GetHeroBasicsAtLevel(level);
        const TownGrade castle = *ds_->GetTownGradeAtLevel(level);
        EXPECT_GT(hero.attack, previousAttack);
        EXPECT_GT(castle.maxhp, previousHp);
        EXPECT_GT(ds_->GetHeroRankAtLevel(level)->PriceOf(0), previousPrice);
        if (level > 1) {
            EXPECT_GT(castle.gold, previousGold);
        }
        previousAttack = hero.attack;
        previousHp = castle.maxhp;
        previousGold = castle.gold;
        previousPrice = ds_->GetHeroRankAtLevel(level)->PriceOf(0);
    }
    // All zero, so the first step must already ask for more than nothing. After the loop it holds
    // step 120, whose targets are checked below: 360 stars, which is 3 per step, and a three-digit
    // skillnum.
    RewardData previous{};
    for (int step = 1; step <= 120; ++step) {
        const RewardData r = *ds_->GetRewardAtLevel(step);
        EXPECT_EQ(r.tongguan, step);
        EXPECT_GT(r.starNum, previous.starNum);
        EXPECT_GT(r.killOrc, previous.killOrc);
        EXPECT_GT(r.skillnum, previous.skillnum);
        EXPECT_GT(r.tongguanjl, 0);
        EXPECT_GT(r.skillnumjl, 0);
        previous = r;
    }
    EXPECT_EQ(previous.starNum, 360);
    EXPECT_GE(previous.killOrc, 1000);
    EXPECT_GE(previous.skillnum, 100);
    EXPECT_LT(previous.skillnum, 1000);
    // The passive that shortens the attack interval must keep it positive.
    EXPECT_GT(ds_->GetSkillBasicAtLevel(50)->friendattackspeed, 0.1f);
}

bool IsBoss(const std::string& name) {
    return name == "gebulinboom1" || name == "gebulinboom2" || name == "lvlong" || name == "huanglong";
}

// Checks one stage and carries two running values across stages. nextUid must match each row in
// turn, so a gap or overlap between stages fails too; quality is the color of the last equipment
// drop, which may rise but not fall.
template <typename Row>
void ExpectWellFormedStage(const std::vector<Row>& rows, int& nextUid, int& quality) {
    // A fatal failure leaves only this helper, not the calling test, so callers test for empty
    // rows again before using back().
    ASSERT_FALSE(rows.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        EXPECT_EQ(r.uid, nextUid++);
        EXPECT_EQ(r.id, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GT(r.time, rows[i - 1].time) << r.uid;
        }
        EXPECT_GE(r.line, 0);
        EXPECT_LE(r.line, 6);
        EXPECT_GT(r.maxhp, 0);
        EXPECT_GT(r.attack, 0);
        EXPECT_GT(r.movespeed, 0);
        EXPECT_EQ(r.isboss, IsBoss(r.actortype) ? 1 : 0) << r.uid;
        if (r.equiphud > 0) {
            // Drops start at color 1 or higher and never go below the previous one: after a 2,
            // another 2 or a 3 passes and a 1 fails. Rows without equipment leave quality as it
            // was.
            EXPECT_GE(r.equipcolor, std::max(1, quality)) << r.uid;
            EXPECT_LE(r.equipcolor, 4);
            quality = r.equipcolor;
        }
        // The gold must divide evenly by showgoldnum, for example 30 over 3 but not over 4. The
        // divisor must therefore be nonzero in every row.
        EXPECT_EQ(r.goldnum % r.showgoldnum, 0) << r.uid;
    }
}

TEST_F(GameDatabaseContent, NormalStagesFillUidsUpTo11782AndEveryTenthEndsWithABoss) {
    int nextUid = 1, quality = 0;
    for (int stage = 1; stage <= 120; ++stage) {
        SCOPED_TRACE(stage);
        const std::vector<level1> rows = ds_->GetWave(stage);
        ExpectWellFormedStage(rows, nextUid, quality);
        if (rows.empty()) continue;
        EXPECT_EQ(rows.back().isboss, stage % 10 == 0 ? 1 : 0);
        // Leaves out the last two rows, so a boss may also stand second to last: with 5 rows,
        // indexes 0 to 2 are checked. Writing i + 2 avoids the wrap that size() - 2 would cause on
        // a one-row stage.
        for (size_t i = 0; i + 2 < rows.size(); ++i) EXPECT_EQ(rows[i].isboss, 0);
    }
    // nextUid is now one past the last row read, so equality means the stages fill the table right
    // up to the exclusive end.
    EXPECT_EQ(nextUid, DataService::kNormalEndUid);
    EXPECT_EQ(quality, 4);
}

TEST_F(GameDatabaseContent, DragonIslandHasAHundredStagesEachClosedByADragon) {
    // Dragon stages have their own uid sequence from 1 and their own color progression,
    // independent of the normal stages.
    int nextUid = 1, quality = 0;
    for (int stage = 1; stage <= 100; ++stage) {
        SCOPED_TRACE(stage);
        const std::vector<level3> rows = ds_->GetWave3(stage);
        ExpectWellFormedStage(rows, nextUid, quality);
        if (rows.empty()) continue;
        EXPECT_TRUE(rows.back().actortype == "lvlong" || rows.back().actortype == "huanglong");
    }
    EXPECT_EQ(nextUid, DataService::kDragonEndUid);
}

TEST_F(GameDatabaseContent, EnemiesFollowTheCampaign) {
    // Collects the distinct actor types of a stage, so each kind is judged once however many rows
    // use it.
    auto kinds = [](const std::vector<level1>& rows) {
        std::set<std::string> out;
        for (const level1& r : rows) out.insert(r.actortype);
        return out;
    };
    // rfind with position 0 can match only at the start, which makes it a prefix test. Every enemy
    // of stage 1 must pass, while in stage 120 a single "jingling" kind is enough.
    for (const std::string& k : kinds(ds_->GetWave(1))) EXPECT_EQ(k.rfind("gebulin", 0), 0u) << k;
    bool elves = false;
    for (const std::string& k : kinds(ds_->GetWave(120))) elves |= k.rfind("jingling", 0) == 0;
    EXPECT_TRUE(elves);
    // Stage 1 is a fresh player's first battle: the Elf's level-1 hit (1.1 x attack, at least
    // x1.1 from the damage roll) kills any of its enemies in two shots.
    const int elfHit = static_cast<int>(1.1 * ds_->GetHeroBasicsAtLevel(1)->attack);
    const int castleHp = ds_->GetTownGradeAtLevel(1)->maxhp;
    for (const level1& r : ds_->GetWave(1)) {
        EXPECT_LE(r.maxhp, 2 * elfHit) << r.uid;
        EXPECT_LE(r.attack * 50, castleHp) << r.uid;  // fifty blows to bring the castle down
    }
}

TEST_F(GameDatabaseContent, GoblinMineIsAGoldRush) {
    const std::vector<level2> rows = ds_->GetWave2();
    // Fatal because the comparisons below index from the end; with fewer than 3 rows, size() - 3
    // would wrap around.
    ASSERT_GE(rows.size(), 30u);
    for (const level2& r : rows) {
        EXPECT_EQ(r.actortype.rfind("gebulin", 0), 0u) << r.id;
        EXPECT_GE(r.goldpro, 90) << r.id;
        EXPECT_GT(r.goldnum, 0) << r.id;
    }
    // Later goblins are tougher and richer.
    EXPECT_GT(rows[rows.size() - 3].maxhp, rows[0].maxhp);
    EXPECT_GT(rows[rows.size() - 3].goldnum, rows[0].goldnum);
}

}  // namespace
