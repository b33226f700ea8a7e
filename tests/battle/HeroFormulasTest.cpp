#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "HeroTestSupport.h"
#include "battle/heroes/HeroFormulas.h"
#include "battle/heroes/HeroPassives.h"

namespace {

using namespace HeroFormulas;

SkillBasics SkillTwo() {
    SkillBasics s;
    s.friendattack = 1.07f;
    s.friendarmorpenetration = 1.15f;
    s.friendcritrate = 1.08f;
    s.friendattackspeed = 0.92f;
    s.magic = 0.12f;
    s.towndefense = 0.07f;
    return s;
}

HeroBasics Row(int attack, float arp, float crit) {
    HeroBasics r;
    r.attack = attack;
    r.armorpenetration = arp;
    r.critrate = crit;
    return r;
}

TEST(HeroFormulas, StatisticsPerHeroStarsBonusesAndTalents) {
    // Expected values worked out step by step in 32-bit floats, as the battle computes them.
    struct Case {
        int hero, stars;
        HeroBasics row;
        float atkBonus, critBonus, arpBonus, desArmorBonus;
        int T8, T9, T10, T11;
        int D;
        float timeAttack, crit, arp;
        int damageReduce;
    } cases[] = {
        // Fresh Elf: the row and the factors only.
        {0, 1, Row(100, 2, 5), 0, 0, 0, 0, 0, 0, 0, 0, 110, 0.85f, 5.5f, 2, 0},
        // Elf, 3 stars: attack x friendattack x 1.05; talent 8 on the base only, 9 and 10 as points, 11 as %.
        {0, 3, Row(250, 3.5f, 6), 82.5f, 0, 0, 0, 10, 4, 9, 5, 965, 0.8075f, 12.8f, 14.5f, 0},
        // Dwarf, 4 stars: penetration x friendarmorpenetration; armour reduction truncated.
        {1, 4, Row(400, 5, 7), 0, 0, 2.475f, 46.2f, 0, 0, 0, 0, 1000, 1.15f, 7.2f, 10.525f, 46},
        // Hunter, 5 stars: crit x friendcritrate x 1.186.
        {2, 5, Row(900, 9.5f, 11), 165, 5.25f, 0, 0, 25, 30, 0, 0, 4107, 0.9f, 51.901443f, 18.86f, 0},
        // Aasimar: attack x friendattack, penetration x friendarmorpenetration x 0.92.
        {3, 4, Row(500, 6, 8), 0, 0, 0, 0, 15, 0, 15, 10, 2111, 0.765f, 12, 29.896641f, 0},
        {4, 3, Row(300, 4, 6), 0, 0, 0, 0, 0, 0, 0, 0, 1285, 0.85f, 9.6f, 9.6f, 0},
        {5, 5, Row(1200, 12, 14), 247.5f, 0, 1.95f, 26, 5, 4, 4, 25, 4335, 0.675f, 24.48f, 36.218f, 26},
        // Destiny below 3 stars has no passive; at 5 stars attack x friendattack x 1.2.
        {6, 2, Row(200, 3, 5.5f), 0, 0, 0, 0, 0, 0, 0, 0, 624, 0.85f, 9, 8, 0},
        {6, 5, Row(200, 3, 5.5f), 0, 0, 0, 0, 0, 0, 0, 0, 2403, 0.85f, 9, 8, 0},
        // Eilfyra and Eladrin keep all four factors at 1 (their passives act elsewhere).
        {7, 5, Row(600, 7, 9), 100, 0, 0, 0, 20, 0, 0, 0, 2317, 1.2f, 8.8f, 9.9f, 0},
        {8, 3, Row(350, 4.5f, 6.5f), 0, 0, 0, 0, 0, 0, 0, 15, 907, 0.85f, 6.8f, 7.8f, 0},
        // Demon: the interval x friendattackspeed, then talent 11.
        {9, 3, Row(450, 5, 7), 0, 0, 0, 0, 0, 0, 0, 20, 1381, 0.5244f, 11.16f, 11.2f, 0},
        // Dyrr, 5 stars, every bonus and talent at its top.
        {10, 5, Row(2000, 17, 19), 330, 9.1f, 3.9f, 40, 25, 30, 30, 25, 5818, 0.6f, 64.3f, 63.616f, 40},
    };
    for (const Case& c : cases) {
        StatInputs in;
        in.hero = c.hero;
        in.stars = c.stars;
        in.row = c.row;
        in.skill2 = c.stars >= 3 ? std::optional<SkillBasics>(SkillTwo()) : std::nullopt;
        if (c.hero == 6 && c.stars == 2) in.skill2 = SkillTwo();  // ignored below 3 stars
        in.atkBonus = c.atkBonus;
        in.critBonus = c.critBonus;
        in.arpBonus = c.arpBonus;
        in.desArmorBonus = c.desArmorBonus;
        in.T8 = c.T8;
        in.T9 = c.T9;
        in.T10 = c.T10;
        in.T11 = c.T11;
        const Stats st = Compute(in);
        const std::string what = "hero " + std::to_string(c.hero) + " stars " + std::to_string(c.stars);
        EXPECT_EQ(st.damageHero, c.D) << what;
        EXPECT_EQ(st.curDmg, c.D) << what;
        EXPECT_NEAR(st.timeAttack, c.timeAttack, 1e-5f) << what;
        EXPECT_EQ(st.curTime, st.timeAttack) << what;
        EXPECT_NEAR(st.critRate, c.crit, 1e-4f) << what;
        EXPECT_NEAR(st.arp, c.arp, 1e-4f) << what;
        EXPECT_EQ(st.damageReduce, c.damageReduce) << what;
    }
}

TEST(HeroFormulas, PassivesStartAtThreeStarsAndHeroesEightAndNineKeepTheirFactors) {
    for (int hero = 0; hero < kHeroCount; ++hero) {
        const Passive none = PassiveOf(hero, std::nullopt);
        EXPECT_EQ(none.fa * none.fc * none.fp * none.fs, 1) << hero;
    }
    for (int hero : {7, 8}) {
        const Passive p = PassiveOf(hero, SkillTwo());
        EXPECT_EQ(p.fa * p.fc * p.fp * p.fs, 1) << hero;
    }
    EXPECT_FLOAT_EQ(PassiveOf(9, SkillTwo()).fs, 0.92f);
    EXPECT_FLOAT_EQ(PassiveOf(10, SkillTwo()).fa, 1.07f * 0.95f);
    EXPECT_FLOAT_EQ(PassiveOf(10, SkillTwo()).fp, 1.15f);
    // A bad star count reads the nearest table entry instead of running off the table.
    EXPECT_EQ(StarIndex(0), 0);
    EXPECT_EQ(StarIndex(9), 4);
}

TEST(HeroFormulas, HitDamageAndTotems) {
    EXPECT_EQ(SkillDamage(1000, 1.5f), 2500);
    EXPECT_EQ(SecondAttackDamage(333, 1.08f), 692);  // 359.64 + 333 = 692.64
    EXPECT_EQ(TwoThirds(SkillDamage(1000, 1.5f)), 1666);
    EXPECT_EQ(VolleyDamage(1001, 1.5f), 1251);  // 2502.5 / 2
    EXPECT_EQ(TotemDamage(101, 5), 106);        // 505 / 100 = 5 before the addition
    EXPECT_EQ(TotemDamage(19, 5), 19);
    EXPECT_FLOAT_EQ(TotemAttackInterval(0.85f, 10), 0.765f);
}

TEST(HeroFormulas, CardCooldownsWithTalentThirteen) {
    struct Case {
        int hero, T13, seconds;
    } cases[] = {
        {2, 60, 6},   // Hunter at the talent's top: 15 - 9
        {1, 20, 17},  // Dwarf: 22 x 0.8 = 17.6, whole seconds
        {0, 0, 18},   // no talent
        {6, 30, 18},  // 26 - 7.8 = 18.2
        {9, 50, 7},   // 15 - 7.5 = 7.5
        {3, 40, 15},
    };
    for (const Case& c : cases) EXPECT_EQ(CardCooldown(c.hero, c.T13), c.seconds) << c.hero << " " << c.T13;
}

TEST(HeroFormulas, FiveStarSecondAttackRule) {
    // Only a draw of 9 makes the next attack a second attack, and only at five stars.
    for (int draw = 0; draw <= 9; ++draw)
        for (int stars = 1; stars <= 5; ++stars)
            EXPECT_EQ(IsSecondAttack(draw, stars), draw == 9 && stars == 5) << draw << " " << stars;
}

TEST(HeroFormulas, SpecialItemKinds) {
    for (int type = 0; type <= 10; ++type) {
        EXPECT_TRUE(IsSpecialItemType(type));
        EXPECT_EQ(ReplacesProjectile(type), type == 1 || type == 2) << type;
        EXPECT_EQ(ActsOnSecondAttack(type), type != 1 && type != 2 && type != 5) << type;
    }
    EXPECT_FALSE(IsSpecialItemType(11));
    EXPECT_FALSE(ActsOnSecondAttack(11));
}

class HeroPassivesTest : public herotest::Fixture {};

TEST_F(HeroPassivesTest, EnergyAndCastleArmourFromTheSkillTwoRowOnlyFromThreeStarsInTheTeam) {
    herotest::OpenGameDatabase();
    const std::optional<SkillBasics> row4 = ReadDataController::ds->GetSkillBasicAtLevel(4);
    ASSERT_TRUE(row4);
    GameManager::levelSkilHero[7].y = 4;
    GameManager::levelSkilHero[8].y = 4;
    GameManager::levelStarHero[7] = 3;
    GameManager::levelStarHero[8] = 2;

    // Not in the team: nothing.
    EXPECT_EQ(HeroPassives::MPGain(100), 100);
    GameManager::allHeroBattle = {0, 8, 7, -1};
    const float energy = row4->magic * 100;
    EXPECT_FLOAT_EQ(HeroPassives::EnergyPercent(), energy);
    EXPECT_EQ(HeroPassives::MPGain(100), 100 + static_cast<int>(100 * energy / 100));
    EXPECT_EQ(HeroPassives::MPGain(7), 7 + static_cast<int>(7 * energy / 100));
    // Hero 9 below 3 stars has no passive yet.
    EXPECT_EQ(HeroPassives::CastleDefence(500), 500);
    GameManager::levelStarHero[8] = 5;
    EXPECT_EQ(HeroPassives::CastleDefence(500), 500 + static_cast<int>(500 * row4->towndefense * 100 / 100));
    EXPECT_GT(HeroPassives::CastleDefence(500), 500);
}

}  // namespace
