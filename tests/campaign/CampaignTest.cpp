// The campaign simulator: a short campaign through the real program (the first ten stages of a
// fresh install), its determinism, and the spender's promises on rich and bare saves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Spender.h"
#include "data/ReadDataController.h"
#include "engine/platform/Paths.h"
#include "engine/time/Random.h"
#include "meta/equipment/EquipmentRules.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/Progress.h"

namespace fs = std::filesystem;

namespace {

// Two kinds of test share these helpers: some run the simulator as a separate program through the
// shell and read the files it leaves, others call the Spender directly on the static game state.
// Both work in directories made here under the build tree. A directory is emptied on every call,
// so results of an earlier run cannot be mistaken for new ones, and a second call with the same
// name discards what the first one held.
fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::path(OAK_BUILD_DIR) / "test_campaign_scratch" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Binary mode keeps line endings as they are, which matters for the exact comparison of two runs
// and the search for carriage returns. A file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the simulator on the first ten stages; its exit status. Without `quiet` the progress
// lines go to the log too.
int RunTenStages(const fs::path& out, int seed, bool quiet = true) {
    // The shell opens log.txt before the program starts, so the output directory has to exist
    // already. Both output streams go into that log, which the assertions print when a run fails.
    const std::string cmd = std::string("'") + OAK_CAMPAIGN_BINARY + "'" + (quiet ? " --quiet" : "") +
                            " --seed " + std::to_string(seed) + " --stop-stage 10 --out '" + out.string() +
                            "' > '" + (out / "log.txt").string() + "' 2>&1";
    return std::system(cmd.c_str());
}

TEST(CampaignRun, TenStagesFromAFreshInstallFinishTheTutorialWithinThreeTriesEachAndRepeatExactly) {
    const fs::path a = Scratch("ten_a"), b = Scratch("ten_b");
    ASSERT_EQ(RunTenStages(a, 7), 0) << ReadAll(a / "log.txt");
    // Same seed but with progress output, so the comparison of the tables further down also shows
    // that printing does not disturb the campaign.
    ASSERT_EQ(RunTenStages(b, 7, false), 0) << ReadAll(b / "log.txt");

    const auto summary = nlohmann::json::parse(ReadAll(a / "summary.json"));
    EXPECT_EQ(summary["error"], "");
    EXPECT_EQ(summary["stagesPassed"], 10);
    EXPECT_GE(summary["tutorial"].get<int>(), 10) << "the first-steps tutorial is over";
    const auto tries = summary["triesPerStage"].get<std::vector<int>>();
    // Stops the test if the list has the wrong length, since the loop below would otherwise check
    // the wrong stages or none.
    ASSERT_EQ(tries.size(), 10u);
    for (size_t s = 0; s < tries.size(); ++s) {
        EXPECT_GE(tries[s], 1) << "stage " << s + 1;
        EXPECT_LE(tries[s], 3) << "stage " << s + 1;
    }
    // The goblin mine opens at stage 10 and is played that day.
    EXPECT_EQ(summary["mineDays"], summary["mineOpenDays"]);
    // The first stages are calibrated to leave a new player's castle mostly whole.
    EXPECT_GE(summary["castleLeftBandMedians"]["1-10"].get<double>(), 85);
    // A band without any battle is reported as null, so it cannot be confused with a median of 0.
    EXPECT_TRUE(summary["castleLeftBandMedians"]["11-60"].is_null()) << "no stage of that band was played";
    EXPECT_EQ(summary["castleLeftPerStage"].size(), 10u);
    EXPECT_GE(summary["worstStage"]["stage"].get<int>(), 1);

    const std::string csv = ReadAll(a / "campaign.csv");
    // Counts the lines of the table less its heading, which leaves one per battle.
    const auto battles = std::count(csv.begin(), csv.end(), '\n') - 1;
    // Ten stages need at least ten battles, and the mine adds to them.
    EXPECT_GT(battles, 10);
    EXPECT_EQ(csv, ReadAll(b / "campaign.csv")) << "one seed, one campaign";
    EXPECT_GT(fs::file_size(a / "campaign.png"), 1000u);

    // Into a file the progress is one line per battle, no carriage returns.
    const std::string log = ReadAll(b / "log.txt");
    EXPECT_EQ(log.find('\r'), std::string::npos);
    size_t lines = 0;
    // The first search has no line break before it, so it also finds an entry at the very start of
    // the log. Later ones ask for the break, so that "day " in the middle of a line is not
    // counted.
    for (size_t at = log.find("day "); at != std::string::npos; at = log.find("\nday ", at + 1)) ++lines;
    EXPECT_EQ(static_cast<long>(lines), battles) << log;
}

TEST(CampaignRun, APolicyThatCannotBeReadIsRefusedWithItsReasonBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"unknown key", R"({"castle": 1, "castel": 2})", "unknown key \"castel\""},
        {"missing file", nullptr, "cannot read"},
    };
    for (const Case& c : cases) {
        // The output directory is only named here and not created, so its existence afterwards
        // would show that the program had written something. The log therefore goes beside it.
        const fs::path dir = Scratch("bad_policy"), out = dir / "out";
        // The temporary stream is closed at the end of this statement, so the policy is completely
        // on disk before the program reads it.
        if (c.text) std::ofstream(dir / "policy.json") << c.text;
        const std::string cmd = std::string("'") + OAK_CAMPAIGN_BINARY + "' --quiet --stop-stage 1 --policy '" +
                                (dir / "policy.json").string() + "' --out '" + out.string() + "' > '" +
                                (dir / "log.txt").string() + "' 2>&1";
        EXPECT_NE(std::system(cmd.c_str()), 0) << c.name;
        EXPECT_NE(ReadAll(dir / "log.txt").find(c.reason), std::string::npos) << c.name << ": "
                                                                              << ReadAll(dir / "log.txt");
        EXPECT_FALSE(fs::exists(out)) << c.name << ": nothing is written";
    }
}

// ---- The spender on saves made for the purpose ------------------------------------------------

class SpenderTest : public ::testing::Test {
protected:
    // Builds a save in memory that the spender can work on. The paths are set before the data
    // service is made, each hero gets a bag with six empty slots (-1), and the fixed seed makes
    // the random results repeatable.
    void SetUp() override {
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        Random::InitState(3);
        dir_ = Scratch(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Paths::SetAssetDir(OAK_ASSET_DIR);
        Paths::SetDataDir(dir_.string());
        ReadDataController::ds = std::make_unique<DataService>(
            (dir_ / "Vorlash.db").string(), (fs::path(OAK_ASSET_DIR) / "Vorlash.db").string());
        for (int h = 0; h < GameManager::kHeroCount; ++h)
            DataController::HeroesBag.push_back(HeroesBag::Create(h, -1, -1, -1, -1, -1, -1));
        GameManager::Tutorial = 10;
    }
    // The state is static and would otherwise be carried into the tests that follow.
    void TearDown() override {
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
    }
    // Takes each ID from the running counter and then raises it, as the game's own drops do, so
    // IDs stay unique. Types cycle through the whole range, and the last argument leaves the items
    // unworn.
    static void GiveItems(int count, int level) {
        for (int k = 0; k < count; ++k) {
            DataController::ItemBags.push_back(
                ItemController::Create(GameManager::countListItem, k % GameManager::kItemTypes, level, 0));
            GameManager::countListItem += 1;
        }
    }
    fs::path dir_;
};

TEST_F(SpenderTest, NeverDrivesACounterNegativeNorBreaksTheWornMarks) {
    struct Case {
        const char* name;
        int coins, diamonds, stars, stones, stage, heroes, items;
    };
    const Case cases[] = {
        {"bare", 0, 0, 0, 0, 0, 1, 0},
        {"a first battle's takings", 700, 20, 3, 7, 1, 1, 3},
        {"mid game", 250000, 900, 40, 120, 50, 4, 40},
        {"rich", 2'000'000'000, 300'000, 360, 5000, 120, 11, 200},
    };
    for (const Case& c : cases) {
        SetUp();
        GameManager::totalCoin = c.coins;
        GameManager::totalDiamond = c.diamonds;
        GameManager::totalStars = c.stars;
        GameManager::key_stage = c.stage;
        // Owns the first heroes at level 1; the others stay locked.
        for (int h = 0; h < c.heroes; ++h) {
            GameManager::levelHero[h] = 1;
            GameManager::soulStone[h] = c.stones;
        }
        // The item level follows from the count and stays between 1 and 4: 3 items are of level 4,
        // 40 or 200 items of level 1.
        GiveItems(c.items, 1 + c.items % 4);
        // One item already worn, as a save would have it.
        if (c.items > 0)
            EquipmentRules::Equip(Progress::Live(), 0, EquipmentRules::FitsSlot(0, 0) ? 0 : 1, 0);
        SpendTotals totals;
        // Later rounds start from what earlier ones left, so a mark or counter spoiled by a
        // purchase has a chance to show up in the next round.
        for (int round = 0; round < 3; ++round) {
            Spender::PickTeam();
            Spender::SpendAll(SpendPolicy{}, totals);
            // CheckState returns an empty text for a sound state and otherwise the first problem
            // it finds, which then appears in the failure message.
            EXPECT_EQ(Spender::CheckState(), "") << c.name << ", round " << round;
        }
        EXPECT_GE(GameManager::totalCoin, 0) << c.name;
        EXPECT_GE(GameManager::totalDiamond, 0) << c.name;
        EXPECT_GE(GameManager::totalStars, 0) << c.name;
        // The bare save has nothing to spend, so only the others must show a purchase.
        if (c.coins > 0) {
            EXPECT_GT(totals.coins, 0) << c.name << ": something was bought";
        }
        // Only the rich save owns 11 heroes, and its funds must be enough to bring the castle to
        // level 100.
        if (c.heroes == 11) {
            EXPECT_EQ(GameManager::levelCastle, 100) << c.name;
        }
    }
}

TEST_F(SpenderTest, TheTeamIsTheFourStrongestOwnedHeroes) {
    // The levels are 10, 12, 13, 15 and 18. By level alone hero 0 would be left out, but its three
    // stars lift it above hero 2.
    for (int h : {0, 2, 3, 5, 8}) GameManager::levelHero[h] = 10 + h;
    GameManager::levelStarHero[0] = 3;
    GameManager::allHeroBattle = {0, 1, -1, -1};  // hero 1 is not owned: a stale slot
    Spender::PickTeam();
    std::vector<int> team(GameManager::allHeroBattle.begin(), GameManager::allHeroBattle.end());
    // Sorted because the test cares who is in the team and not which slot each hero takes.
    std::sort(team.begin(), team.end());
    EXPECT_EQ(team, (std::vector<int>{0, 3, 5, 8}));
    EXPECT_EQ(Spender::CheckState(), "");
}

TEST(CheckState, NamesABrokenWornMark) {
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    // Hero 0 wears item 4, while the item itself is created as not worn. This is the first of
    // three problems added one after another.
    DataController::HeroesBag.push_back(HeroesBag::Create(0, 4, -1, -1, -1, -1, -1));
    DataController::ItemBags.push_back(ItemController::Create(4, 2, 1, 0));
    EXPECT_EQ(Spender::CheckState(), "item 4 has isUse 0 but is worn");
    // The earlier problem is still there, yet the item standing in two slots is now the one named.
    // A negative counter in turn comes before both.
    DataController::HeroesBag.push_back(HeroesBag::Create(1, 4, -1, -1, -1, -1, -1));
    EXPECT_EQ(Spender::CheckState(), "item 4 stands in two slots");
    GameManager::totalCoin = -1;
    EXPECT_EQ(Spender::CheckState(), "totalCoin is -1");
    // This test has no fixture, so it has to clear the broken state itself before another test
    // sees it.
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
}

}  // namespace
