// DataService over small fixture databases built here from the shared schema.
#include <gtest/gtest.h>

#include <fstream>
#include <type_traits>

#include "DataTestSupport.h"
#include "data/DataService.h"
#include "data/ReadDataController.h"
#include "engine/platform/Paths.h"

namespace fs = std::filesystem;
using datatest::FixtureDb;
using datatest::LogCapture;
using datatest::WaveRow;

namespace {

// Normal-stage fixture: 120 stages, stage k starts at uid 98(k-1)+1 and holds 2..4 rows; the last
// stage's rows run past the fixed end uid 11783, with gaps, to show where it is cut.
constexpr int kNormalSpacing = 98;
// Stage 1 starts at uid 1, stage 2 at 99 and stage 120 at 98 * 119 + 1 = 11663, so the last marker
// still lies below the fixed end.
int NormalMarker(int stage) {
    return kNormalSpacing * (stage - 1) + 1;
}
// Cycles through 3, 4 and 2 rows as the stage number grows: stage 1 has 3, stage 2 has 4, stage 60
// has 2. Varying sizes, all far below the spacing of 98, leave uid gaps between stages, so a query
// has to find the next marker instead of counting rows.
int NormalRows(int stage) {
    return 2 + stage % 3;
}
// Dragon fixture: 100 stages of 2 rows from uid 29(k-1)+1; the last runs past 3000.
constexpr int kDragonSpacing = 29;
// Stage 2 starts at uid 30 and stage 100 at 29 * 99 + 1 = 2872, which leaves room below 3000 for
// the extra rows of the last stage.
int DragonMarker(int stage) {
    return kDragonSpacing * (stage - 1) + 1;
}

// Numbers the rows by their place in the list, so the first uid gets id 1 and becomes the stage's
// marker. The list {10, 11} yields ids 1 and 2. Uids have to come in ascending order, because a
// stage runs from its marker up to the next one.
template <typename Row>
void InsertStage(FixtureDb& db, const std::vector<int>& uids) {
    for (size_t i = 0; i < uids.size(); ++i) db.Insert(WaveRow<Row>(uids[i], static_cast<int>(i) + 1));
}

// Fills all three wave tables in one file. The writer commits in its destructor, so the database
// is complete only once this function has returned; the suite opens its services after that.
void WriteWaveFixture(const fs::path& path) {
    FixtureDb db(path);
    db.Create<level1>();
    // Stops at stage 119. The last stage is written separately because its uids are not
    // consecutive.
    for (int k = 1; k < 120; ++k) {
        std::vector<int> uids;
        for (int i = 0; i < NormalRows(k); ++i) uids.push_back(NormalMarker(k) + i);
        InsertStage<level1>(db, uids);
    }
    // Uids 11663, 11664, 11782, 11783 and 11790 under one marker: the row at 11782 must still
    // belong to the stage, while 11783 sits exactly on the exclusive end and 11790 beyond it.
    InsertStage<level1>(db, {NormalMarker(120), NormalMarker(120) + 1, 11782, 11783, 11790});
    db.Create<level3>();
    for (int k = 1; k < 100; ++k) InsertStage<level3>(db, {DragonMarker(k), DragonMarker(k) + 1});
    // The same edge for the Dragon table: 2999 is the last uid inside, 3000 is the first one cut
    // off.
    InsertStage<level3>(db, {DragonMarker(100), DragonMarker(100) + 1, 2999, 3000, 3001});
    db.Create<level2>();
    // The mine table has no stages to select, so three rows with goldnum 10, 20 and 30 are enough
    // to show that the whole table comes back in order.
    for (int i = 1; i <= 3; ++i) {
        level2 r;
        r.id = i;
        r.actortype = "gebulinwu1";
        r.goldnum = 10 * i;
        db.Insert(r);
    }
}

// Reduces rows to their uids in the order returned, so comparing with an expected list checks both
// which rows came back and how they are sorted.
template <typename Row>
std::vector<int> Uids(const std::vector<Row>& rows) {
    std::vector<int> out;
    for (const Row& r : rows) out.push_back(r.uid);
    return out;
}

// Consecutive uids from a start value: Range(99, 4) gives 99, 100, 101, 102, which is stage 2 of
// the normal fixture.
std::vector<int> Range(int from, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(from + i);
    return out;
}

// The fixture file is written once for the suite and only read by the tests, while each test opens
// its own service on it. State held in one DataService therefore cannot carry over into the next
// test.
class WaveQueries : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        path_ = datatest::ScratchDir("WaveQueries") / "waves.db";
        WriteWaveFixture(path_);
    }
    void SetUp() override { ds_ = std::make_unique<DataService>(path_.string(), ""); }

    static inline fs::path path_;
    std::unique_ptr<DataService> ds_;
};

TEST_F(WaveQueries, GetWaveReturnsOneStageFromItsMarkerToTheNext) {
    struct Case {
        int level;
        std::vector<int> uids;
    };
    // Covers the first stage, stages of each size, the last one closed by a marker (119) and the
    // one closed by the fixed end (120). Numbers past the last stage, 121 and 5000, are expected
    // to give stage 120 again, not an empty result.
    const std::vector<Case> cases = {
        {1, Range(NormalMarker(1), NormalRows(1))},
        {2, Range(NormalMarker(2), NormalRows(2))},
        {60, Range(NormalMarker(60), NormalRows(60))},
        {119, Range(NormalMarker(119), NormalRows(119))},
        // The last stage ends at the fixed uid 11783, whatever rows follow.
        {120, {NormalMarker(120), NormalMarker(120) + 1, 11782}},
        {121, {NormalMarker(120), NormalMarker(120) + 1, 11782}},
        {5000, {NormalMarker(120), NormalMarker(120) + 1, 11782}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::vector<level1> rows = ds_->GetWave(c.level);
        EXPECT_EQ(Uids(rows), c.uids);
        // Must stop the test here when nothing came back, since front() on an empty vector is
        // undefined.
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front().id, 1);
    }
}

TEST_F(WaveQueries, GetWave3ReturnsOneDragonStageAndStopsBefore3000) {
    EXPECT_EQ(Uids(ds_->GetWave3(1)), Range(1, 2));
    EXPECT_EQ(Uids(ds_->GetWave3(2)), Range(DragonMarker(2), 2));
    EXPECT_EQ(Uids(ds_->GetWave3(50)), Range(DragonMarker(50), 2));
    EXPECT_EQ(Uids(ds_->GetWave3(99)), Range(DragonMarker(99), 2));
    // Ends at 2999 although the table goes on to 3001. Stage 101 has no marker of its own and
    // falls back to the same rows.
    const std::vector<int> last = {DragonMarker(100), DragonMarker(100) + 1, 2999};
    EXPECT_EQ(Uids(ds_->GetWave3(100)), last);
    EXPECT_EQ(Uids(ds_->GetWave3(101)), last);
}

TEST_F(WaveQueries, WaveRowsCarryTheirColumns) {
    const std::vector<level1> rows = ds_->GetWave(4);
    ASSERT_EQ(rows.size(), 3u);
    const level1& r = rows[1];
    EXPECT_EQ(r.id, 2);
    EXPECT_EQ(r.actortype, "gebulinzhan1");
    EXPECT_EQ(r.time, 4);
    EXPECT_EQ(r.line, r.uid % 7);
    EXPECT_EQ(r.maxhp, 100 + r.uid);
    EXPECT_FLOAT_EQ(r.attackspeed, 1.8f);

    const std::vector<level2> mine = ds_->GetWave2();
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0].goldnum, 10);
    EXPECT_EQ(mine[2].goldnum, 30);
    EXPECT_EQ(mine[2].actortype, "gebulinwu1");
}

TEST_F(WaveQueries, StageNumbersBelowOneAreEmptyWithOneLogLine) {
    for (int level : {0, -1}) {
        // Declared inside the loop so each level starts with an empty log. The two queries must
        // add one line each, hence 2 and not 1 or 4.
        LogCapture log;
        EXPECT_TRUE(ds_->GetWave(level).empty());
        EXPECT_TRUE(ds_->GetWave3(level).empty());
        EXPECT_EQ(log.lines.size(), 2u);
    }
}

TEST(DataServiceWaves, MissingStageMarkersGiveAnEmptyStageAndOneLogLine) {
    const fs::path path = datatest::ScratchDir("MissingMarkers") / "short.db";
    {
        FixtureDb db(path);
        db.Create<level1>();
        // Five markers at 10, 20, 30, 40 and 50, with two rows each. Stage 4 can be closed by
        // marker 50, but stage 5 has nothing after it to close it.
        for (int k = 1; k <= 5; ++k) InsertStage<level1>(db, {10 * k, 10 * k + 1});
        db.Create<level3>();  // no Dragon stages at all
    }
    DataService ds(path.string(), "");
    EXPECT_EQ(Uids(ds.GetWave(4)), (std::vector<int>{40, 41}));  // its end is the 5th marker
    // Stage 5 has a start but no end, stage 6 lacks both, and 120 is the last normal stage, which
    // needs its own marker too. All three must come back empty instead of falling back to an
    // earlier stage, and the log line has to name the table.
    for (int level : {5, 6, 120}) {
        SCOPED_TRACE(level);
        LogCapture log;
        EXPECT_TRUE(ds.GetWave(level).empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].second.find("level1"), std::string::npos);
    }
    // Created after the loop because each LogCapture clears the global sink when it is destroyed;
    // two overlapping captures would leave the outer one deaf.
    LogCapture log;
    EXPECT_TRUE(ds.GetWave3(1).empty());
    EXPECT_TRUE(ds.GetWave3(100).empty());
    EXPECT_EQ(log.lines.size(), 2u);
}

// Fills every field with a distinct value, so a column read into the wrong field shows.
template <typename T>
T Distinct(int seed) {
    T r{};
    // Counts up before each assignment, so the first field receives seed + 1: seed 6 makes a row
    // whose key is 7.
    int i = seed;
    Table<T>::Fields(r, [&i](const char*, auto& field) {
        using F = std::decay_t<decltype(field)>;
        ++i;
        if constexpr (std::is_same_v<F, int>) {
            field = i;
        } else if constexpr (std::is_same_v<F, float>) {
            // A quarter is exact in binary floating point, so the value survives the trip through
            // SQLite's double unchanged and differs from any int field.
            field = i + 0.25f;
        } else {
            field = "v" + std::to_string(i);
        }
    });
    return r;
}

// Turns both rows into "column=value" lists through the schema's own field visitor and compares
// those, so a failure names the column that differs. A column added to the schema is covered
// without touching this helper.
template <typename T>
void ExpectSameFields(const T& a, const T& b) {
    std::vector<std::string> left, right;
    auto collect = [](std::vector<std::string>& out) {
        // The returned visitor keeps a reference to the list, which is fine here because left and
        // right outlive both Fields calls.
        return [&out](const char* column, const auto& field) {
            using F = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<F, std::string>) {
                out.push_back(std::string(column) + "=" + field);
            } else {
                out.push_back(std::string(column) + "=" + std::to_string(field));
            }
        };
    };
    Table<T>::Fields(a, collect(left));
    Table<T>::Fields(b, collect(right));
    EXPECT_EQ(left, right);
}

// Writes one row per table with distinct values and reads it back through the matching query.
// Since no two fields of a row share a value, swapped or shifted columns cannot go unnoticed.
TEST(DataServiceLookups, EveryTableReadsBackFieldByField) {
    const fs::path path = datatest::ScratchDir("RoundTrip") / "tables.db";
    // The key of each row is its first field, so the seed picks the level looked up.
    const auto hero = Distinct<BuyHeroRank>(6);
    const auto skillPrice = Distinct<BuySkillRank>(6);
    const auto equipment = Distinct<EquipmentBase>(6);
    const auto basics = Distinct<HeroBasics>(6);
    const auto skill = Distinct<SkillBasics>(6);
    const auto town = Distinct<TownGrade>(6);
    const auto reward = Distinct<RewardData>(6);
    // Wave rows are found by marker, not by key, so id is forced to 1 after filling; without that
    // the row would open no stage.
    auto wave = Distinct<level1>(0);
    wave.id = 1;
    auto dragon = Distinct<level3>(0);
    dragon.id = 1;
    const auto mine = Distinct<level2>(0);
    {
        FixtureDb db(path);
        db.Create<BuyHeroRank>();
        db.Insert(hero);
        db.Create<BuySkillRank>();
        db.Insert(skillPrice);
        db.Create<EquipmentBase>();
        db.Insert(equipment);
        db.Create<HeroBasics>();
        db.Insert(basics);
        db.Create<SkillBasics>();
        db.Insert(skill);
        db.Create<TownGrade>();
        db.Insert(town);
        db.Create<RewardData>();
        db.Insert(reward);
        // Each wave row opens a stage that the next marker closes.
        db.Create<level1>();
        db.Insert(wave);
        db.Insert(WaveRow<level1>(wave.uid + 100, 1));
        db.Create<level2>();
        db.Insert(mine);
        db.Create<level3>();
        db.Insert(dragon);
        db.Insert(WaveRow<level3>(dragon.uid + 100, 1));
    }
    DataService ds(path.string(), "");
    // value_or turns a missing row into a default one, so the comparison fails with readable
    // values instead of dereferencing an empty optional.
    ExpectSameFields(ds.GetHeroRankAtLevel(7).value_or(BuyHeroRank{}), hero);
    ExpectSameFields(ds.GetSkillAtLevel(7).value_or(BuySkillRank{}), skillPrice);
    ExpectSameFields(ds.GetEquipmentBaseAtLevel(7).value_or(EquipmentBase{}), equipment);
    ExpectSameFields(ds.GetHeroBasicsAtLevel(7).value_or(HeroBasics{}), basics);
    ExpectSameFields(ds.GetSkillBasicAtLevel(7).value_or(SkillBasics{}), skill);
    ExpectSameFields(ds.GetTownGradeAtLevel(7).value_or(TownGrade{}), town);
    ExpectSameFields(ds.GetRewardAtLevel(7).value_or(RewardData{}), reward);
    const std::vector<level1> waves = ds.GetWave(1);
    ASSERT_EQ(waves.size(), 1u);
    ExpectSameFields(waves[0], wave);
    const std::vector<level3> dragons = ds.GetWave3(1);
    ASSERT_EQ(dragons.size(), 1u);
    // Names level1 explicitly, so the Dragon rows are compared through the level1 column list.
    ExpectSameFields<level1>(dragons[0], dragon);
    const std::vector<level2> mines = ds.GetWave2();
    ASSERT_EQ(mines.size(), 1u);
    ExpectSameFields(mines[0], mine);
}

TEST(DataServiceLookups, FirstMatchInTableOrderOrNone) {
    const fs::path path = datatest::ScratchDir("Lookups") / "lookups.db";
    {
        FixtureDb db(path);
        db.Create<RewardData>();
        // Reward n holds 100 * n in its second field and 10 * n in its fifth, so level 5 gives
        // tongguanjl 500 and level 120 gives killOrc 1200.
        for (int n = 1; n <= 120; ++n) db.Insert(RewardData{n, 100 * n, 3 * n, 0, 10 * n, 0, 4 * n, 0});
        db.Insert(RewardData{5, 999, 0, 0, 0, 0, 0, 0});  // a later duplicate is never seen
        db.Create<TownGrade>();
        db.Create<HeroBasics>();
    }
    DataService ds(path.string(), "");
    ASSERT_TRUE(ds.GetRewardAtLevel(1));
    EXPECT_EQ(ds.GetRewardAtLevel(1)->tongguanjl, 100);
    EXPECT_EQ(ds.GetRewardAtLevel(5)->tongguanjl, 500);
    EXPECT_EQ(ds.GetRewardAtLevel(120)->killOrc, 1200);
    for (int level : {0, -1, 121}) EXPECT_FALSE(ds.GetRewardAtLevel(level)) << level;
    EXPECT_FALSE(ds.GetTownGradeAtLevel(1));  // empty table
    EXPECT_FALSE(ds.GetHeroBasicsAtLevel(101));

    // A table the file lacks: none, logged once however often it is asked.
    LogCapture log;
    // Two lookups in the missing SkillBasics table share one log line and the missing level2 table
    // adds the second, so three queries give 2 lines.
    EXPECT_FALSE(ds.GetSkillBasicAtLevel(1));
    EXPECT_FALSE(ds.GetSkillBasicAtLevel(2));
    EXPECT_TRUE(ds.GetWave2().empty());
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(BuyHeroRankPrice, ColumnsFollowTheHeroIndex) {
    // Each price is 10 plus the hero's index, laid out in column order, which differs from index
    // order: the third price column holds 17 and so belongs to index 7. Indexes outside 0 to 10
    // must give 0.
    BuyHeroRank r{0, 10, 11, 17, 18, 20, 12, 14, 13, 15, 19, 16};
    // Hero index order: Sylwyn, Brontel, Korvak, LunaraNightshade, Kenshar, Panda, Corsaire,
    // Frostelle, Valorim, DemonHunter, Drizka.
    for (int h = 0; h < 11; ++h) EXPECT_EQ(r.PriceOf(h), 10 + h) << h;
    EXPECT_EQ(r.PriceOf(3), r.LunaraNightshade);
    EXPECT_EQ(r.PriceOf(6), r.Corsaire);
    EXPECT_EQ(r.PriceOf(11), 0);
    EXPECT_EQ(r.PriceOf(-1), 0);
}

// Gives each test its own data and package folders, named after the test, and points the global
// Paths at them. Tests can then open the database by bare file name, as the game does.
class DataServiceOpening : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path root =
            datatest::ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        dataDir_ = root / "data";
        packageDir_ = root / "package";
        fs::create_directories(packageDir_);
        Paths::SetDataDir(dataDir_.string());
        Paths::SetAssetDir(packageDir_.string());
    }
    // The controller's service is static and would outlive the test, keeping its database open
    // while later tests set other folders.
    void TearDown() override { ReadDataController::ds.reset(); }

    // Can be called again to replace the package file, because FixtureDb removes the old one
    // first. The argument becomes the tongguanjl of level 1, which lets a test tell which copy was
    // read.
    void WritePackageDatabase(int firstReward) {
        FixtureDb db(packageDir_ / "Vorlash.db");
        db.Create<RewardData>();
        db.Insert(RewardData{1, firstReward, 3, 0, 10, 0, 4, 0});
    }

    fs::path dataDir_, packageDir_;
};

TEST_F(DataServiceOpening, FirstStartCopiesThePackageOnceAndLogsBothLines) {
    WritePackageDatabase(100);
    {
        // Has to exist before the service, since the copy and its log lines happen in the
        // DataService constructor.
        LogCapture log;
        DataService ds("Vorlash.db");
        EXPECT_EQ(log.Texts(),
                  (std::vector<std::string>{"Database not in Persistent path", "Database written"}));
        EXPECT_EQ(ds.Path(), (dataDir_ / "Vorlash.db").string());
        ASSERT_TRUE(ds.GetRewardAtLevel(1));
        EXPECT_EQ(ds.GetRewardAtLevel(1)->tongguanjl, 100);
    }
    // A later start keeps the first copy, even when the package has changed since.
    WritePackageDatabase(555);
    LogCapture log;
    DataService again("Vorlash.db");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(again.GetRewardAtLevel(1)->tongguanjl, 100);
}

// A failed opening must stay harmless: every query returns an empty result, the log keeps its two
// opening lines, and no partial file is left that a later start could mistake for a working copy.
TEST_F(DataServiceOpening, APackageWithoutDatabaseGivesEmptyResultsAndCopiesNothing) {
    {
        LogCapture log;
        DataService ds("Vorlash.db");
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_EQ(log.lines[0].second, "Database not in Persistent path");
        EXPECT_EQ(log.lines[1].first, LogLevel::Error);
        EXPECT_FALSE(ds.IsOpen());
        EXPECT_FALSE(ds.GetRewardAtLevel(1));
        EXPECT_FALSE(ds.GetTownGradeAtLevel(1));
        EXPECT_TRUE(ds.GetWave(1).empty());
        EXPECT_TRUE(ds.GetWave2().empty());
        EXPECT_TRUE(ds.GetWave3(2).empty());
        EXPECT_EQ(log.lines.size(), 2u);  // the queries add nothing
    }
    EXPECT_FALSE(fs::exists(dataDir_ / "Vorlash.db"));
    // Once a package brings the file, the next start copies it.
    WritePackageDatabase(100);
    LogCapture log;
    DataService ds("Vorlash.db");
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(ds.GetRewardAtLevel(1));
}

TEST_F(DataServiceOpening, AnUnreadableWorkingCopyIsTakenAgainFromThePackage) {
    WritePackageDatabase(100);
    for (const char* junk : {"", "not a database at all, just some text that is long enough"}) {
        SCOPED_TRACE(std::string("working copy: '") + junk + "'");
        // The temporary stream closes at the end of this statement, so the junk is on disk before
        // the service opens it. In the second round it also overwrites the good copy that the
        // first round restored.
        std::ofstream(dataDir_ / "Vorlash.db", std::ios::binary) << junk;
        LogCapture log;
        DataService ds("Vorlash.db");
        ASSERT_TRUE(ds.IsOpen());
        EXPECT_EQ(ds.GetRewardAtLevel(1)->tongguanjl, 100);
        ASSERT_EQ(log.lines.size(), 2u);
        // Replacing a damaged copy is reported as a warning, unlike a first start, which reports
        // the database as not being in the persistent path.
        EXPECT_EQ(log.lines[0].first, LogLevel::Warning);
        EXPECT_EQ(log.lines[1].second, "Database written");
    }
}

TEST_F(DataServiceOpening, ReadDataControllerHoldsTheServiceAndTestsCanReplaceIt) {
    WritePackageDatabase(100);
    const fs::path fixture = packageDir_ / "fixture.db";
    {
        FixtureDb db(fixture);
        db.Create<RewardData>();
        db.Insert(RewardData{1, 42, 3, 0, 10, 0, 4, 0});
    }
    // Puts a service on another file into the static slot; Service() must hand out that one
    // instead of opening its own. The value 42 against 100 shows which file answered.
    ReadDataController::ds = std::make_unique<DataService>(fixture.string(), "");
    EXPECT_EQ(ReadDataController::Service().GetRewardAtLevel(1)->tongguanjl, 42);
    // A scene start replaces the service with the game's own database.
    LogCapture log;
    ReadDataController::OpenService();
    EXPECT_EQ(ReadDataController::ds->GetRewardAtLevel(1)->tongguanjl, 100);
    EXPECT_EQ(log.lines.size(), 2u);
    // With the slot empty, Service() has to open the game's database by itself.
    ReadDataController::ds.reset();
    EXPECT_EQ(ReadDataController::Service().GetRewardAtLevel(1)->tongguanjl, 100);
}

}  // namespace
