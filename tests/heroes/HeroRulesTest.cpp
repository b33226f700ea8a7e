// The hero rules without any panel: level-up, evolve, soul stones to diamonds and skill upgrades.
#include <climits>

#include "HeroesTestSupport.h"
#include "heroes/HeroRules.h"

using namespace heroestest;
using namespace HeroRules;

namespace {

int PriceOfLevel(int h, int level) {
    return ReadDataController::Service().GetHeroRankAtLevel(level)->PriceOf(h);
}

struct LevelUpCase {
    const char* what;
    int hero, level, castle, coins;
    Notice notice;
};
class LevelUpTest : public HeroesFixture, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(LevelUpTest, RefusesOrPays) {
    const LevelUpCase& c = GetParam();
    GameManager::levelHero[c.hero] = c.level;
    GameManager::levelCastle = c.castle;
    GameManager::totalCoin = c.coins;
    EXPECT_EQ(LevelUp(c.hero), c.notice) << c.what;
    if (c.notice == kNoNotice) {
        EXPECT_EQ(GameManager::levelHero[c.hero], c.level + 1);
        EXPECT_EQ(GameManager::totalCoin, c.coins - PriceOfLevel(c.hero, c.level + 1));
    } else {
        EXPECT_EQ(GameManager::levelHero[c.hero], c.level);
        EXPECT_EQ(GameManager::totalCoin, c.coins);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelUpTest,
    ::testing::Values(LevelUpCase{"castle level reached", 0, 5, 5, 10000000, kUpgradeCastle},
                      LevelUpCase{"level 100", 0, 100, 100, 10000000, kMax},
                      LevelUpCase{"locked", 3, 0, 50, 10000000, kUnlockHero},
                      LevelUpCase{"above 100 from a bad save", 0, 101, 100, 10000000, kUnlockHero},
                      LevelUpCase{"not enough coins", 0, 10, 50, 1, kNotEnoughCoins},
                      LevelUpCase{"pays the next level's price", 4, 10, 50, 10000000, kNoNotice},
                      LevelUpCase{"last level below the castle", 0, 98, 100, 100000000, kNoNotice}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(HeroesFixture, LevelUpPriceIsTheNextLevelsColumnOfTheHero) {
    GameManager::levelHero[6] = 9;
    ASSERT_TRUE(LevelUpPrice(6).has_value());
    EXPECT_EQ(*LevelUpPrice(6), ReadDataController::Service().GetHeroRankAtLevel(10)->Corsaire);
    GameManager::levelHero[6] = 100;
    EXPECT_FALSE(LevelUpPrice(6).has_value());
}

struct EvolveCase {
    const char* what;
    int hero, level, stars, stones, diamonds;
    EvolveResult result;
    Notice notice;
    int starsAfter, stonesAfter, diamondsAfter;
};
class EvolveTest : public HeroesFixture, public ::testing::WithParamInterface<EvolveCase> {};

TEST_P(EvolveTest, StarsStonesAndDiamonds) {
    const EvolveCase& c = GetParam();
    GameManager::levelHero[c.hero] = c.level;
    GameManager::levelStarHero[c.hero] = c.stars;
    GameManager::soulStone[c.hero] = c.stones;
    GameManager::totalDiamond = c.diamonds;
    const EvolveOutcome out = Evolve(c.hero);
    EXPECT_EQ(out.result, c.result) << c.what;
    EXPECT_EQ(out.notice, c.notice) << c.what;
    EXPECT_EQ(GameManager::levelStarHero[c.hero], c.starsAfter) << c.what;
    EXPECT_EQ(GameManager::soulStone[c.hero], c.stonesAfter) << c.what;
    EXPECT_EQ(GameManager::totalDiamond, c.diamondsAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EvolveTest,
    ::testing::Values(
        EvolveCase{"hero 1's first evolve", 0, 1, 1, 7, 200, EvolveResult::Evolved, kNoNotice, 2, 0, 200},
        EvolveCase{"one stone short", 0, 10, 2, 13, 200, EvolveResult::Refused, kNotEnoughStones, 2, 13, 200},
        EvolveCase{"fourth star of hero 3", 2, 10, 3, 120, 0, EvolveResult::Evolved, kNoNotice, 4, 20, 0},
        EvolveCase{"fifth star of hero 11", 10, 10, 4, 120, 0, EvolveResult::Evolved, kNoNotice, 5, 0, 0},
        EvolveCase{"locked", 3, 0, 1, 50, 200, EvolveResult::Refused, kUnlockHero, 1, 50, 200},
        EvolveCase{"five stars, no stones", 0, 30, 5, 0, 200, EvolveResult::StonesToDiamonds, kNoNotice, 5, 0,
                   200},
        EvolveCase{"five stars: 10 diamonds a stone", 0, 30, 5, 12, 200, EvolveResult::StonesToDiamonds,
                   kNoNotice, 5, 0, 320},
        EvolveCase{"diamonds held at the limit", 0, 30, 5, 500, INT_MAX - 10, EvolveResult::StonesToDiamonds,
                   kNoNotice, 5, 0, INT_MAX}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(HeroesFixture, SoulStonesPerStarFollowTheHeroGroup) {
    const int expected[11][4] = {{7, 14, 70, 100},  {7, 14, 70, 100},  {7, 14, 100, 150}, {7, 14, 80, 120},
                                 {7, 14, 100, 150}, {7, 14, 100, 150}, {7, 14, 100, 150}, {7, 14, 70, 100},
                                 {7, 14, 70, 100},  {7, 14, 80, 120},  {7, 14, 80, 120}};
    for (int h = 0; h < 11; ++h)
        for (int s = 1; s <= 4; ++s) {
            GameManager::levelStarHero[h] = s;
            EXPECT_EQ(PriceStone(h), expected[h][s - 1]) << h << " " << s;
        }
    GameManager::levelStarHero[0] = 5;
    EXPECT_EQ(PriceStone(0), 0);
}

struct SkillCase {
    const char* what;
    int heroLevel, stars, skill, skillLevel, coins;
    bool raised;
    Notice notice;
};
class SkillTest : public HeroesFixture, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(SkillTest, RaisesUpToHalfTheHeroLevel) {
    const SkillCase& c = GetParam();
    GameManager::levelHero[0] = c.heroLevel;
    GameManager::levelStarHero[0] = c.stars;
    GameManager::levelSkilHero[0] = {static_cast<float>(c.skillLevel), static_cast<float>(c.skillLevel),
                                     static_cast<float>(c.skillLevel), 1};
    GameManager::totalCoin = c.coins;
    const std::optional<int> price = SkillPrice(c.skill, c.skillLevel);
    const SkillUpgrade up = UpgradeSkill(0, c.skill, LevelCanUpgrade(0));
    EXPECT_EQ(up.raised, c.raised) << c.what;
    EXPECT_EQ(up.notice, c.notice) << c.what;
    EXPECT_EQ(SkillLevel(0, c.skill), c.skillLevel + (c.raised ? 1 : 0)) << c.what;
    EXPECT_EQ(GameManager::totalCoin, c.coins - (c.raised ? *price : 0)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkillTest,
    ::testing::Values(SkillCase{"level 1: cap 0", 1, 5, 0, 1, 100000, false, kUpgradeHero},
                      SkillCase{"level 2: cap 1", 2, 5, 0, 1, 100000, false, kUpgradeHero},
                      SkillCase{"level 7: 1 to 2", 7, 5, 0, 1, 100000, true, kNoNotice},
                      SkillCase{"level 7: 2 to 3", 7, 5, 1, 2, 100000, true, kNoNotice},
                      SkillCase{"level 7: not past 3", 7, 5, 2, 3, 100000, false, kUpgradeHero},
                      SkillCase{"skill 2 below 3 stars: locked", 20, 2, 1, 1, 100000, false, kNoNotice},
                      SkillCase{"skill 3 at 4 stars: locked", 20, 4, 2, 1, 100000, false, kNoNotice},
                      SkillCase{"level 100, skill 50: no more", 100, 5, 0, 50, 100000000, false,
                                kUpgradeHero},
                      SkillCase{"not enough coins", 20, 5, 0, 5, 0, false, kNotEnoughCoins}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(HeroesFixture, SkillPricesStopAtLevelFifty) {
    for (int skill = 0; skill < 3; ++skill) {
        const BuySkillRank row = *ReadDataController::Service().GetSkillAtLevel(49);
        EXPECT_EQ(SkillPrice(skill, 49), skill == 0   ? row.skillgold1
                                         : skill == 1 ? row.skillgold2
                                                      : row.skillgold3);
        EXPECT_FALSE(SkillPrice(skill, 50).has_value());
    }
}

}  // namespace
