// The castle's growth: the lead over the stages passed, the price, the top level; and what a
// missing price row does to every coin purchase.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/NumberText.h"
#include "heroes/HeroRules.h"
#include "meta/castle/CastleRules.h"
#include "support/RulesKit.h"

namespace {

using CastleRules::UpgradeResult;

// Checks the castle's rules on plain progress data, with no scene or panel. Tests write levels,
// stages and coins into s, let the rules act on it through p, and read s back to see what was paid
// and gained. The upgrade returns a result that NoticeFor turns into a notice or into nothing, so
// each refusal is checked for its reason, its message and the untouched state. The closing test
// runs castle, hero and skill purchases against a database without rows and reads the log.
class CastleRulesTest : public ::testing::Test, protected testkit::RulesProgress {
protected:
    const DataService& data = testkit::GameData();
    // Each successful call spends coins and raises the level in s, so tests keep the result in a
    // variable instead of calling again to inspect it.
    UpgradeResult Upgrade() { return CastleRules::Upgrade(p, data); }
    std::optional<CastleRules::CastleTexts> Texts() { return CastleRules::Texts(p, data); }
    // The price of reaching `level`, not of leaving it. The row is dereferenced unchecked, so the
    // level must exist in the database.
    int PriceOfLevel(int level) const { return data.GetTownGradeAtLevel(level)->gold; }
};

TEST_F(CastleRulesTest, ANewPlayerReachesLevelFourThenWaitsForTheFirstStage) {
    s.totalCoin = 10'000'000;
    for (int level : {2, 3, 4}) {
        EXPECT_TRUE(CastleRules::CanGrow(s.levelCastle, s.key_stage));
        ASSERT_EQ(Upgrade(), UpgradeResult::Upgraded);
        EXPECT_EQ(s.levelCastle, level);
    }
    const int coins = s.totalCoin;
    // The level must be below the passed stages plus 4: at 0 stages 3 < 4 may grow, 4 < 4 may not.
    EXPECT_FALSE(CastleRules::CanGrow(4, 0));
    const UpgradeResult refused = Upgrade();
    EXPECT_EQ(refused, UpgradeResult::LockedByStage);
    EXPECT_EQ(CastleRules::NoticeFor(refused), Notice::CastleLockedByStage);
    EXPECT_EQ(s.levelCastle, 4);
    EXPECT_EQ(s.totalCoin, coins);

    s.key_stage = 1;  // a stage passed opens one more level
    EXPECT_EQ(Upgrade(), UpgradeResult::Upgraded);
    EXPECT_EQ(s.levelCastle, 5);
}

TEST_F(CastleRulesTest, ThePriceIsTheNextGradesGoldAndExactlyEnoughLeavesNothing) {
    const int price = PriceOfLevel(2);
    // With a price of 0 the next line would set -1 coins and the test would no longer probe the
    // border between refused and paid.
    ASSERT_GT(price, 0);
    s.totalCoin = price - 1;
    const UpgradeResult refused = Upgrade();
    EXPECT_EQ(refused, UpgradeResult::NotEnoughCoins);
    EXPECT_EQ(CastleRules::NoticeFor(refused), Notice::NotEnoughCoins);
    EXPECT_EQ(s.levelCastle, 1);
    EXPECT_EQ(s.totalCoin, price - 1);

    s.totalCoin = price;
    EXPECT_EQ(Upgrade(), UpgradeResult::Upgraded);
    EXPECT_EQ(s.levelCastle, 2);
    EXPECT_EQ(s.totalCoin, 0);
}

TEST_F(CastleRulesTest, TextsShowTheCurrentGradeAndTheGainOfTheNext) {
    s.levelCastle = 10;
    s.key_stage = 20;
    // The expected gains are computed from the two rows themselves, so the test keeps working when
    // the game's balance data changes.
    const TownGrade now = *data.GetTownGradeAtLevel(10);
    const TownGrade next = *data.GetTownGradeAtLevel(11);
    const auto t = Texts();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->level, "Lv:10");
    EXPECT_EQ(t->info[0], NumberText::Count(now.attack));
    EXPECT_EQ(t->info[1], NumberText::Count(now.defense));
    EXPECT_EQ(t->info[2], NumberText::Count(now.maxhp));
    EXPECT_EQ(t->increase[0], "+" + NumberText::Count(next.attack - now.attack));
    EXPECT_EQ(t->increase[2], "+" + NumberText::Count(next.maxhp - now.maxhp));
    EXPECT_EQ(t->price, NumberText::Count(next.gold));
    EXPECT_TRUE(t->nextShown);
}

TEST_F(CastleRulesTest, LevelNinetyNineReachesTheTopWhereNothingMoreHappens) {
    s.levelCastle = 99;
    s.key_stage = 120;
    // The 7 spare coins show that the price is subtracted and the balance is not simply emptied.
    s.totalCoin = PriceOfLevel(100) + 7;
    EXPECT_TRUE(CastleRules::CanGrow(99, 120));
    ASSERT_EQ(Upgrade(), UpgradeResult::Upgraded);
    EXPECT_EQ(s.levelCastle, 100);
    EXPECT_EQ(s.totalCoin, 7);
    EXPECT_FALSE(CastleRules::CanGrow(100, 120));

    const auto t = Texts();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->price, "Max level");
    EXPECT_FALSE(t->nextShown);
    for (const std::string& gain : t->increase) EXPECT_EQ(gain, "+0");

    // With 7 coins left the answer must still be MaxLevel, not NotEnoughCoins, so the top is
    // reported ahead of the price and stays silent.
    const UpgradeResult top = Upgrade();
    EXPECT_EQ(top, UpgradeResult::MaxLevel);
    EXPECT_EQ(CastleRules::NoticeFor(top), std::nullopt);
    EXPECT_EQ(s.levelCastle, 100);
    EXPECT_EQ(s.totalCoin, 7);
}

TEST_F(CastleRulesTest, TheMarkerConditionFollowsTheLeadAndTheTop) {
    struct Case {
        int level, key_stage;
        bool grows;
    };
    // The pairs sit on both sides of the limit: at 36 stages 40 < 40 fails, at 37 stages 40 < 41
    // holds. Level 100 at 120 stages is within the lead (100 < 124) and is stopped by the top
    // alone.
    for (const Case c : {Case{1, 0, true}, Case{3, 0, true}, Case{4, 0, false}, Case{40, 36, false},
                         Case{40, 37, true}, Case{99, 120, true}, Case{100, 120, false}})
        EXPECT_EQ(CastleRules::CanGrow(c.level, c.key_stage), c.grows) << c.level << " at " << c.key_stage;
}

// Without a price row nothing can be sold: the castle, a hero level and a skill level are each
// refused as their own result, logged, with no notice (not "Not enough coins!") and nothing paid.
TEST(MissingPriceRow, RefusesWithoutANoticeAndSaysSoInTheLog) {
    // Both paths lie in a folder that does not exist, so the service has no rows to return.
    const DataService none((std::filesystem::path(OAK_BUILD_DIR) / "no-such-folder" / "none.db").string(),
                           (std::filesystem::path(OAK_BUILD_DIR) / "no-such-folder" / "package.db").string());
    std::vector<std::string> warnings;
    // The sink holds `warnings` by reference and copies each line, since a string_view may not
    // outlive the call. Other log levels are dropped so that they cannot disturb the count below.
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    testkit::RulesProgress r;
    // Ample coins and stages (20 < 30 + 4) rule out the other refusals, leaving the missing row as
    // the only cause.
    r.s.totalCoin = 10'000'000;
    r.s.key_stage = 30;
    r.s.levelHero[0] = 10;
    r.s.levelCastle = 20;

    const UpgradeResult castle = CastleRules::Upgrade(r.p, none);
    EXPECT_EQ(castle, UpgradeResult::MissingGrade);
    EXPECT_EQ(CastleRules::NoticeFor(castle), std::nullopt);
    const HeroRules::LevelUpResult hero = HeroRules::LevelUp(r.p, none, 0);
    EXPECT_EQ(hero, HeroRules::LevelUpResult::MissingPrice);
    EXPECT_EQ(HeroRules::NoticeFor(hero), std::nullopt);
    const HeroRules::SkillResult skill = HeroRules::UpgradeSkill(r.p, none, 0, 0, 5);
    EXPECT_EQ(skill, HeroRules::SkillResult::MissingPrice);
    EXPECT_EQ(HeroRules::NoticeFor(skill), std::nullopt);
    // Taken out before the ASSERT below, which can return early, and before `warnings` goes out of
    // scope.
    Log::SetSink(nullptr);

    EXPECT_EQ(r.s.totalCoin, 10'000'000);
    EXPECT_EQ(r.s.levelCastle, 20);
    EXPECT_EQ(r.s.levelHero[0], 10);
    EXPECT_EQ(r.s.levelSkilHero[0].x, 1);
    // Asserted before indexing. The castle at 20 and the hero at 10 log the level they wanted, 21
    // and 11, while the skill at 1 logs level 1.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("no TownGrade row for level 21"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("no level-up price for level 11"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("no skill price for level 1"), std::string::npos) << warnings[2];
}

}  // namespace
