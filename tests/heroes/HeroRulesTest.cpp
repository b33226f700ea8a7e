// The hero rules without any panel: level-up, evolve, soul stones to diamonds and skill upgrades.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "heroes/HeroRules.h"
#include "support/RulesKit.h"

using namespace HeroRules;
using testkit::NoticeNumber;

namespace {

// Checks the hero rules by writing a saved state, calling one rule and comparing both the returned
// result and what is left in the state. The tests set levels, stars, stones and coins through s,
// and the rules are given p, through which their changes show up in s again. Level-up, evolve and
// skill upgrades run from case tables, where a refusal must leave the balances as they were.
// Prices come from the game data, so the payment checks follow the tables and not copied numbers.
class HeroRulesTest : public ::testing::Test, protected testkit::RulesProgress {
protected:
    const DataService& data = testkit::GameData();
    // Reads the row of the level being bought, so callers pass the current level plus one.
    int PriceOfLevel(int h, int level) const { return data.GetHeroRankAtLevel(level)->PriceOf(h); }
};

// One level-up attempt: the state before it, then the result and notice expected. The state
// afterwards is not listed, because the test derives it from the result.
struct LevelUpCase {
    const char* what;
    int hero, level, castle, coins;
    LevelUpResult result;
    int notice;  // the catalogue number shown, -1 none
};
class LevelUpTest : public HeroRulesTest, public ::testing::WithParamInterface<LevelUpCase> {};

// A successful call raises the level by one and takes the price of the level reached: hero 4 at
// level 10 ends at 11 and pays row 11. Any other result must leave level and coins untouched.
TEST_P(LevelUpTest, RefusesOrPays) {
    const LevelUpCase& c = GetParam();
    s.levelHero[c.hero] = c.level;
    s.levelCastle = c.castle;
    s.totalCoin = c.coins;
    const LevelUpResult result = LevelUp(p, data, c.hero);
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(NoticeNumber(NoticeFor(result)), c.notice) << c.what;
    if (c.result == LevelUpResult::LevelledUp) {
        EXPECT_EQ(s.levelHero[c.hero], c.level + 1);
        EXPECT_EQ(s.totalCoin, c.coins - PriceOfLevel(c.hero, c.level + 1));
    } else {
        EXPECT_EQ(s.levelHero[c.hero], c.level);
        EXPECT_EQ(s.totalCoin, c.coins);
    }
}

// Several rows fix the order of the checks. At level 100 in a level 100 castle both limits are
// reached, and MaxLevel must win over CastleFirst. Level 101 counts as Locked, not MaxLevel, so
// values outside the range are refused like level 0. The refusals other than NotEnoughCoins get
// plenty of coins, so money cannot be the cause.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelUpTest,
    ::testing::Values(
        LevelUpCase{"castle level reached", 0, 5, 5, 10000000, LevelUpResult::CastleFirst, 1},
        LevelUpCase{"level 100", 0, 100, 100, 10000000, LevelUpResult::MaxLevel, 4},
        LevelUpCase{"locked", 3, 0, 50, 10000000, LevelUpResult::Locked, 9},
        LevelUpCase{"above 100 from a bad save", 0, 101, 100, 10000000, LevelUpResult::Locked, 9},
        LevelUpCase{"not enough coins", 0, 10, 50, 1, LevelUpResult::NotEnoughCoins, 5},
        LevelUpCase{"pays the next level's price", 4, 10, 50, 10000000, LevelUpResult::LevelledUp, -1},
        LevelUpCase{"last level below the castle", 0, 98, 100, 100000000, LevelUpResult::LevelledUp, -1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Compares with the named column directly instead of going through PriceOf, so a wrong pairing of
// hero 6 and its column would show. At level 9 the price comes from row 10; at level 100 there is
// no next level and the optional is empty.
TEST_F(HeroRulesTest, LevelUpPriceIsTheNextLevelsColumnOfTheHero) {
    s.levelHero[6] = 9;
    ASSERT_TRUE(LevelUpPrice(p, data, 6).has_value());
    EXPECT_EQ(*LevelUpPrice(p, data, 6), data.GetHeroRankAtLevel(10)->Corsaire);
    s.levelHero[6] = 100;
    EXPECT_FALSE(LevelUpPrice(p, data, 6).has_value());
}

// One evolve attempt. Unlike the level-up cases it spells out the stars, stones and diamonds left,
// because a hero with five stars changes stones and diamonds but not stars.
struct EvolveCase {
    const char* what;
    int hero, level, stars, stones, diamonds;
    EvolveResult result;
    int notice;
    int starsAfter, stonesAfter, diamondsAfter;
};
class EvolveTest : public HeroRulesTest, public ::testing::WithParamInterface<EvolveCase> {};

TEST_P(EvolveTest, StarsStonesAndDiamonds) {
    const EvolveCase& c = GetParam();
    s.levelHero[c.hero] = c.level;
    s.levelStarHero[c.hero] = c.stars;
    s.soulStone[c.hero] = c.stones;
    s.totalDiamond = c.diamonds;
    const EvolveResult result = Evolve(p, c.hero);
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(NoticeNumber(NoticeFor(result)), c.notice) << c.what;
    EXPECT_EQ(s.levelStarHero[c.hero], c.starsAfter) << c.what;
    EXPECT_EQ(s.soulStone[c.hero], c.stonesAfter) << c.what;
    EXPECT_EQ(s.totalDiamond, c.diamondsAfter) << c.what;
}

// Below five stars only stones are spent: hero index 2 with 3 stars pays 100 of 120 and keeps 20.
// At five stars all stones become diamonds, so 12 stones turn 200 into 320. A count of -4 is
// cleared to 0 without taking diamonds away, and 500 stones on top of INT_MAX - 10 stop at INT_MAX
// instead of overflowing.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvolveTest,
    ::testing::Values(
        EvolveCase{"hero 1's first evolve", 0, 1, 1, 7, 200, EvolveResult::Evolved, -1, 2, 0, 200},
        EvolveCase{"one stone short", 0, 10, 2, 13, 200, EvolveResult::NotEnoughStones, 7, 2, 13, 200},
        EvolveCase{"fourth star of hero 3", 2, 10, 3, 120, 0, EvolveResult::Evolved, -1, 4, 20, 0},
        EvolveCase{"fifth star of hero 11", 10, 10, 4, 120, 0, EvolveResult::Evolved, -1, 5, 0, 0},
        EvolveCase{"locked", 3, 0, 1, 50, 200, EvolveResult::Locked, 9, 1, 50, 200},
        EvolveCase{"five stars, no stones", 0, 30, 5, 0, 200, EvolveResult::StonesToDiamonds, -1, 5, 0, 200},
        EvolveCase{"five stars: 10 diamonds a stone", 0, 30, 5, 12, 200, EvolveResult::StonesToDiamonds, -1,
                   5, 0, 320},
        EvolveCase{"five stars, a negative count from a bad save", 0, 30, 5, -4, 200,
                   EvolveResult::StonesToDiamonds, -1, 5, 0, 200},
        EvolveCase{"diamonds held at the limit", 0, 30, 5, 500, INT_MAX - 10, EvolveResult::StonesToDiamonds,
                   -1, 5, 0, INT_MAX}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(HeroRulesTest, SoulStonesPerStarFollowTheHeroGroup) {
    // Rows are hero indexes and columns the current stars, 1 to 4. Row 2, column 3 is 100, the
    // cost of going from three stars to four.
    const int expected[11][4] = {{7, 14, 70, 100},  {7, 14, 70, 100},  {7, 14, 100, 150}, {7, 14, 80, 120},
                                 {7, 14, 100, 150}, {7, 14, 100, 150}, {7, 14, 100, 150}, {7, 14, 70, 100},
                                 {7, 14, 70, 100},  {7, 14, 80, 120},  {7, 14, 80, 120}};
    for (int h = 0; h < 11; ++h)
        for (int stars = 1; stars <= 4; ++stars) {
            s.levelStarHero[h] = stars;
            EXPECT_EQ(PriceStone(p, h), expected[h][stars - 1]) << h << " " << stars;
        }
    // With five stars there is no further star to buy, so the price is 0.
    s.levelStarHero[0] = 5;
    EXPECT_EQ(PriceStone(p, 0), 0);
}

struct SkillCase {
    const char* what;
    int heroLevel, stars, skill, skillLevel, coins;
    SkillResult result;
    int notice;
};
class SkillTest : public HeroRulesTest, public ::testing::WithParamInterface<SkillCase> {};

// The cap from LevelCanUpgrade is passed into UpgradeSkill, so the test covers the two working
// together.
TEST_P(SkillTest, RaisesUpToHalfTheHeroLevel) {
    const SkillCase& c = GetParam();
    s.levelHero[0] = c.heroLevel;
    s.levelStarHero[0] = c.stars;
    const float level = static_cast<float>(c.skillLevel);
    s.levelSkilHero[0] = {level, level, level, 1};
    s.totalCoin = c.coins;
    // Read before the upgrade, while the skill is still at its old level. It is empty at level 50,
    // so it is dereferenced below only when the skill was raised.
    const std::optional<int> price = SkillPrice(data, c.skill, c.skillLevel);
    const SkillResult result = UpgradeSkill(p, data, 0, c.skill, LevelCanUpgrade(p, 0));
    const bool raised = result == SkillResult::Raised;
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(NoticeNumber(NoticeFor(result)), c.notice) << c.what;
    EXPECT_EQ(SkillLevel(p, 0, c.skill), c.skillLevel + (raised ? 1 : 0)) << c.what;
    EXPECT_EQ(s.totalCoin, c.coins - (raised ? *price : 0)) << c.what;
}

// The cap is half the hero level rounded down, and a skill must be below it to rise. Level 7 gives
// 3, so 1 to 2 and 2 to 3 pass while a skill at 3 is refused. In the locked rows the cap is 10 and
// the skill is at 1, so only the stars can stop them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkillTest,
    ::testing::Values(
        SkillCase{"level 1: cap 0", 1, 5, 0, 1, 100000, SkillResult::HeroFirst, 8},
        SkillCase{"level 2: cap 1", 2, 5, 0, 1, 100000, SkillResult::HeroFirst, 8},
        SkillCase{"level 7: 1 to 2", 7, 5, 0, 1, 100000, SkillResult::Raised, -1},
        SkillCase{"level 7: 2 to 3", 7, 5, 1, 2, 100000, SkillResult::Raised, -1},
        SkillCase{"level 7: not past 3", 7, 5, 2, 3, 100000, SkillResult::HeroFirst, 8},
        SkillCase{"skill 2 below 3 stars: locked", 20, 2, 1, 1, 100000, SkillResult::SkillLocked, -1},
        SkillCase{"skill 3 at 4 stars: locked", 20, 4, 2, 1, 100000, SkillResult::SkillLocked, -1},
        SkillCase{"level 100, skill 50: no more", 100, 5, 0, 50, 100000000, SkillResult::HeroFirst, 8},
        SkillCase{"not enough coins", 20, 5, 0, 5, 0, SkillResult::NotEnoughCoins, 5}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(HeroRulesTest, SkillPricesStopAtLevelFifty) {
    for (int skill = 0; skill < 3; ++skill) {
        // Skill prices are looked up by the current level, where hero prices use the next one. Row
        // 49 therefore pays for the step to 50, the last one sold.
        const BuySkillRank row = *data.GetSkillAtLevel(49);
        EXPECT_EQ(SkillPrice(data, skill, 49), skill == 0   ? row.skillgold1
                                               : skill == 1 ? row.skillgold2
                                                            : row.skillgold3);
        EXPECT_FALSE(SkillPrice(data, skill, 50).has_value());
    }
}

}  // namespace
