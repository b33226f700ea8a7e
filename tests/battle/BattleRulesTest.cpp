/*
 * Checks the pure battle arithmetic one function at a time: damage, armour, stars, dodge, MP,
 * rewards, win progress, advert pacing and random draws. No scene or engine frame is run. The
 * rules read their upgrades and progress from static GameManager fields, so a test sets those
 * fields first and then calls the rule. The fixture restores the defaults around each test, which
 * is why a test may assume untouched talents and totems. Most expectations depend on integer
 * truncation, so the order of the additions and divisions matters.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/BattleRules.h"
#include "engine/time/Random.h"
#include "state/GameManager.h"

using namespace BattleRules;

namespace {
class RulesTest : public ::testing::Test {
protected:
    void SetUp() override { GameManager::ResetToDefaults(); }
    // GameManager and Random keep static state, so leftover levels or unused scripted draws would
    // leak into the next test in the process.
    void TearDown() override {
        GameManager::ResetToDefaults();
        Random::ClearScript();
    }
};
}  // namespace

// The last inputs are the armour and the random factor r; a crit multiplies by a further 1.5, so
// 100 * 1.2 * 1.5 = 180. Armour is worn down before the blow is reduced: 50 - 10 leaves 40, and
// 0.7 * 40 gives the 28 in the fourth row. With 12 pierced, 38 armour gives 120 / (26.6 / 120 + 1)
// = 98.2, dealt as 98. The zero-damage row matters because that ratio would divide by zero.
TEST_F(RulesTest, EnemyDamageRule) {
    struct Case {
        int damage;
        bool crit;
        int armorReduce;
        float pene;
        float armor;
        float r;
        int dealt;
        float armorAfter;
    } cases[] = {
        {100, true, 0, 0, 0, 1.2f, 180, 0},      // crit against no armour: trunc(180 / 1)
        {100, true, 0, 0, 100, 1.2f, 129, 100},  // trunc(180 / (70 / 180 + 1))
        {100, false, 0, 0, 0, 1.1f, 110, 0},
        {100, false, 10, 0, 50, 1.3f, 106, 40},  // 130 / (28 / 130 + 1) = 106.96
        {100, false, 0, 25, 50, 1.2f, 98, 38},   // trunc(50 * 25 / 100) = 12 pierced
        {100, false, 500, 0, 50, 1.2f, 120, 0},  // armour never below 0
        {0, true, 10, 0, 50, 1.2f, 0, 40},       // a blow of nothing still wears armour down
    };
    for (const Case& c : cases) {
        const EnemyHit hit = DamageEnemy(c.damage, c.crit, c.armorReduce, c.pene, c.armor, c.r);
        EXPECT_EQ(hit.dealt, c.dealt) << c.damage << " on " << c.armor;
        EXPECT_FLOAT_EQ(hit.armorAfter, c.armorAfter) << c.damage << " on " << c.armor;
    }
}

// DamageEnemy returns the new armour instead of storing it, so the caller must feed armorAfter
// into the next hit. Flat reduction goes 50, 40, 30; penetration of 50 % goes 100, 50, 25.
TEST_F(RulesTest, ArmourReductionAccumulatesOverHits) {
    float armor = 50;
    armor = DamageEnemy(100, false, 10, 0, armor, 1.2f).armorAfter;
    armor = DamageEnemy(100, false, 10, 0, armor, 1.2f).armorAfter;
    EXPECT_FLOAT_EQ(armor, 30);
    // Penetration takes its share of what is left each time.
    armor = 100;
    armor = DamageEnemy(10, false, 0, 50, armor, 1.2f).armorAfter;
    armor = DamageEnemy(10, false, 0, 50, armor, 1.2f).armorAfter;
    EXPECT_FLOAT_EQ(armor, 25);
}

// The curve matches the one for enemies: 100 / (70 / 100 + 1) = 58.8 lands as 58. Heavy defence
// can bring a hit down to 0, and a negative defence must not raise the damage above 50.
TEST_F(RulesTest, CastleDefenceReducesLandedHits) {
    struct Case {
        int damage, def, dealt;
    } cases[] = {
        {100, 0, 100}, {100, 100, 58}, {1000, 100, 934}, {10, 1000, 0}, {0, 50, 0}, {50, -5, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DamageCastle(c.damage, c.def), c.dealt) << c.damage << " vs " << c.def;

    GameManager::levelTalent[5] = 5;  // +25 %
    // The fractional base is cut off, 10.9 + 30 giving 40, and 25 % of that adds 10.
    EXPECT_EQ(CastleDefence(10.9f, 30, Talent(5)), 40 + 10);
    EXPECT_EQ(CastleDefence(0, 3, Talent(5)), 3);  // 3 * 25 / 100 truncates to 0
}

// Both thresholds are inclusive: 90 % of maximum HP earns three stars and 40 % earns two. Any HP
// left above zero earns one.
TEST_F(RulesTest, StarThresholds) {
    struct Case {
        float hp;
        int stars;
    } cases[] = {{1000, 3}, {900, 3}, {899, 2}, {400, 2}, {399, 1}, {1, 1}, {0, 0}, {-50, 0}};
    for (const Case& c : cases) EXPECT_EQ(StarCount(c.hp, 1000), c.stars) << c.hp;
}

// The first argument is the draw and the second the dodge chance; a hit lands when the draw is at
// least the chance.
TEST_F(RulesTest, DodgeBounds) {
    EXPECT_TRUE(HitLands(0, 0));  // dodge 0 never dodges
    EXPECT_TRUE(HitLands(100, 0));
    EXPECT_FALSE(HitLands(99.99f, 100));  // dodge 100 dodges everything ...
    EXPECT_TRUE(HitLands(100, 100));      // ... but a draw of exactly 100
    EXPECT_FALSE(HitLands(29.9f, 30));
    EXPECT_TRUE(HitLands(30, 30));
}

TEST_F(RulesTest, MPCostBoundaryAndGains) {
    EXPECT_FALSE(CanPay(279, 280));
    EXPECT_TRUE(CanPay(280, 280));
    EXPECT_EQ(MPAllHeroes[6], 280);

    EXPECT_EQ(MPGain(2, 6), 2);
    GameManager::levelTalent[14] = 5;           // +50 %
    EXPECT_EQ(MPGain(3, 6), 4);                 // 3 + 3 * 50 / 100 = 4 (integer)
    // The totem works on the already truncated 4, and 4 * 20 / 100 is 0, so this gain stays at 4.
    EXPECT_EQ(MPGain(3, 0), 4 + 4 * 20 / 100);  // energy totem at level 1 adds 20 % of the boosted gain
    GameManager::levelTotem[0] = 5;
    EXPECT_EQ(MPGain(10, 0), 30);  // 10 -> 15 -> 15 + 15
    EXPECT_EQ(MPGain(10, 1), 15);  // other totems do not touch MP
}

// Levels outside the table are clamped to its ends: talent level 9 gives the same 50 as level 5,
// and totem level 0 the same 20 as level 1.
TEST_F(RulesTest, DamagedLevelsDoNotReadPastTheTables) {
    GameManager::levelTalent[14] = 9;
    GameManager::levelTotem[0] = 0;
    EXPECT_EQ(Talent(14), 50);
    EXPECT_EQ(Totem(0), 20);
}

// Unrecognised names fall back to kind 24, which counts as ranged.
TEST_F(RulesTest, EnemyKinds) {
    EXPECT_EQ(EnemyResourceNumber("gebulinzhan1"), 0);
    EXPECT_EQ(EnemyResourceNumber("shourenkuang3"), 7);
    EXPECT_EQ(EnemyResourceNumber("shourenkuang4"), 7);
    EXPECT_EQ(EnemyResourceNumber("jinglingnan4"), 23);
    EXPECT_EQ(EnemyResourceNumber("gebulinboom2"), 26);
    EXPECT_EQ(EnemyResourceNumber("huanglong"), 28);
    EXPECT_EQ(EnemyResourceNumber("Huanglong"), 24);  // exact and case-sensitive
    EXPECT_EQ(EnemyResourceNumber(""), 24);
    EXPECT_EQ(EnemyResourceNumber("unknown"), 24);
    int ranged = 0;
    for (int k = 0; k <= 29; ++k) ranged += IsRangedKind(k);
    EXPECT_EQ(ranged, 14);
    EXPECT_TRUE(IsRangedKind(24));
    EXPECT_FALSE(IsRangedKind(27));
}

// Each pair of rows holds the first and last level tested for a look, so an off-by-one at 10, 25,
// 45 or 70 shows up.
TEST_F(RulesTest, CrossbowLookByCastleLevel) {
    struct Case {
        int level, arrows;
        const char* mount;
    } cases[] = {{1, 1, "armBase"},   {9, 1, "armBase"},   {10, 2, "armBase"},  {24, 2, "armBase"},
                 {25, 3, "armBase2"}, {44, 3, "armBase2"}, {45, 4, "armBase2"}, {69, 4, "armBase2"},
                 {70, 5, "armBase3"}, {100, 5, "armBase3"}};
    for (const Case& c : cases) {
        const CrossbowLook look = CrossbowLookFor(c.level);
        EXPECT_EQ(look.numberArrow, c.arrows) << c.level;
        EXPECT_STREQ(look.mountSprite, c.mount) << c.level;
        EXPECT_EQ(std::string(look.skin), "Bow" + std::to_string(c.arrows));
    }
}

TEST_F(RulesTest, CastleAndCrossbowStatistics) {
    GameManager::levelTalent[4] = 1;  // +5000
    GameManager::levelTalent[7] = 2;  // +10 %
    // 100 + 2000 + 5000 = 7100, and 10 % of the whole sum adds 710; the percentage also covers the
    // flat talent bonus.
    EXPECT_EQ(CastleMaxHP(100.7f, 2000, Talent(4), Talent(7)), 7810);
    GameManager::levelTalent[0] = 3;  // +20 %
    EXPECT_EQ(CrossbowDamage(12.5f, 40, Talent(0)), 52 + 10);
}

// A replay adds only the improvement to the total, so going from 1 to 3 stars adds 2. The best
// stage moves only when the stage played equals it, and dragon wins move their own counter. A
// wantStars of -1 means the star entry is not compared with it.
TEST_F(RulesTest, WinProgressByMode) {
    struct Case {
        const char* name;
        bool dragon;
        int stage, keyStage, keyDragon, oldStars, stars;
        int wantStage, wantKeyStage, wantKeyDragon, wantStars, wantTotalStars;
    } cases[] = {
        {"first clear", false, 0, 0, 0, 0, 3, 1, 1, 0, 3, 3},
        {"replay with fewer stars", false, 4, 9, 0, 3, 1, 5, 9, 0, 3, 0},
        {"replay with more stars", false, 4, 9, 0, 1, 3, 5, 9, 0, 3, 2},
        {"last stage", false, 119, 119, 0, 0, 2, 120, 120, 0, 2, 2},
        {"goblin mine", false, 120, 30, 0, 0, 3, 120, 30, 0, -1, 0},
        {"dragon step", true, 7, 3, 7, 0, 3, 8, 3, 8, -1, 0},
        {"dragon replay", true, 2, 3, 7, 0, 3, 3, 3, 7, -1, 0},
        {"dragon last step", true, 99, 3, 99, 0, 3, 100, 3, 100, -1, 0},
        {"dragon beyond the ladder", true, 100, 3, 50, 0, 3, 101, 3, 50, -1, 0},
    };
    for (const Case& c : cases) {
        // WriteWinProgress changes shared state, so every row needs a fresh start.
        GameManager::ResetToDefaults();
        GameManager::isDragon = c.dragon;
        GameManager::stage = c.stage;
        GameManager::key_stage = c.keyStage;
        GameManager::key_stageDragon = c.keyDragon;
        if (c.stage < 120) GameManager::key_star[c.stage] = c.oldStars;
        GameManager::totalStars = 0;
        WriteWinProgress(c.stage, c.stars);
        EXPECT_EQ(GameManager::stage, c.wantStage) << c.name;
        EXPECT_EQ(GameManager::key_stage, c.wantKeyStage) << c.name;
        EXPECT_EQ(GameManager::key_stageDragon, c.wantKeyDragon) << c.name;
        EXPECT_EQ(GameManager::totalStars, c.wantTotalStars) << c.name;
        if (c.wantStars >= 0) {
            EXPECT_EQ(GameManager::key_star[c.stage], c.wantStars) << c.name;
        }
        // A dragon stage shares its index range with normal stages, so its win must leave the
        // normal star entry alone.
        if (c.dragon && c.stage < 120) {
            EXPECT_EQ(GameManager::key_star[c.stage], c.oldStars) << c.name;
        }
    }
}

// Only steps 0 and 2 advance. State is not reset between rounds, so the step from 2 to 3 happens
// on a replay of stage 0.
TEST_F(RulesTest, TutorialStepsOnWin) {
    for (auto [before, after] : {std::pair{0, 1}, {1, 1}, {2, 3}, {3, 3}, {10, 10}}) {
        GameManager::Tutorial = before;
        WriteWinProgress(0, 3);
        EXPECT_EQ(GameManager::Tutorial, after) << before;
    }
}

// The reward is 20 plus 10 for each full ten stages of index: 119 gives 20 + 110 = 130.
TEST_F(RulesTest, FirstClearAndBonuses) {
    EXPECT_EQ(FirstClearDiamonds(0), 20);
    EXPECT_EQ(FirstClearDiamonds(9), 20);
    EXPECT_EQ(FirstClearDiamonds(10), 30);
    EXPECT_EQ(FirstClearDiamonds(119), 130);

    GameManager::key_star[5] = 1;
    EXPECT_TRUE(IsFirstClear(4));
    EXPECT_FALSE(IsFirstClear(5));
    EXPECT_FALSE(IsFirstClear(120));

    EXPECT_FALSE(HasCoinBonus(6));
    EXPECT_EQ(CoinBonusPercent(6), 0);
    EXPECT_TRUE(HasCoinBonus(2));
    EXPECT_EQ(CoinBonusPercent(2), 50);  // the gold totem alone: its own percentage
    GameManager::levelTalent[12] = 1;
    GameManager::levelTotem[2] = 3;
    // Talent and totem percentages are added, not multiplied.
    EXPECT_EQ(CoinBonusPercent(2), 25 + 100);
    EXPECT_EQ(CoinBonusPercent(4), 25);
    EXPECT_EQ(PercentOf(333, 125), 416);

    EXPECT_FALSE(HasDiamondBonus());
    GameManager::levelTalent[15] = 2;
    EXPECT_TRUE(HasDiamondBonus());
    EXPECT_EQ(PercentOf(20 + 7, Talent(15)), 5);  // first-clear diamonds count toward the bonus
}

// Nothing is shown until key_stage reaches 5. The rate prompt takes precedence over the
// interstitial, so battle 10 becomes an interstitial only once rate is set.
TEST_F(RulesTest, AdsPacing) {
    GameManager::key_stage = 4;
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(AdAfterWin(n), AdAfterBattle::None) << n;
    GameManager::key_stage = 5;
    EXPECT_EQ(AdAfterWin(5), AdAfterBattle::RatePrompt);
    EXPECT_EQ(AdAfterWin(10), AdAfterBattle::RatePrompt);  // no interstitial on a prompt battle
    EXPECT_EQ(AdAfterWin(4), AdAfterBattle::Interstitial);
    EXPECT_EQ(AdAfterWin(3), AdAfterBattle::None);
    EXPECT_EQ(AdAfterLose(5), AdAfterBattle::None);  // a loss never prompts
    EXPECT_EQ(AdAfterLose(6), AdAfterBattle::Interstitial);
    GameManager::rate = 1;
    EXPECT_EQ(AdAfterWin(10), AdAfterBattle::Interstitial);
    EXPECT_EQ(AdAfterWin(5), AdAfterBattle::None);
}

TEST_F(RulesTest, TotemRedrawNeverRepeats) {
    Random::InitState(7);
    std::set<int> seen;
    int current = GameManager::kNoTotem;
    for (int i = 0; i < 500; ++i) {
        const int next = DrawTotem(current);
        ASSERT_GE(next, 0);
        ASSERT_LT(next, 6);
        ASSERT_NE(next, current);
        seen.insert(next);
        current = next;
    }
    EXPECT_EQ(seen.size(), 6u) << "the first draw and the redraws reach every totem";
    // Three scripted repeats of the current totem must be rejected before the 1 is accepted.
    Random::Script({3, 3, 3, 1});
    EXPECT_EQ(DrawTotem(3), 1);
}

// Each quality spans eight types starting at 3: 3 + (4 - 1) * 8 + 7 = 34.
TEST_F(RulesTest, ItemTypeByQuality) {
    EXPECT_EQ(ItemTypeForQuality(1, 0), 3);
    EXPECT_EQ(ItemTypeForQuality(1, 7), 10);
    EXPECT_EQ(ItemTypeForQuality(4, 0), 27);
    EXPECT_EQ(ItemTypeForQuality(4, 7), 34);
}
