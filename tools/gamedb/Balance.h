#pragma once
// Every number of the game database comes from here: the growth curve shared by heroes and the
// castle, the prices, the expected progress of a player, the enemy archetypes and roster, and
// the formulas that turn them into wave rows. docs/balance.md explains the reasoning; retune here.
//
// No std::pow/std::exp: powers are repeated products, so the same code writes the same bytes
// on every machine.
#include <array>
#include <string>
#include <vector>

#include "data/TableRecords.h"

namespace balance {

// ---- Shared growth: f(L) = (1 + kGrowthLinear (L-1)) * kGrowthRate^(L-1); f(1) = 1, f(100) ~ 129.
inline constexpr double kGrowthLinear = 0.06;
inline constexpr double kGrowthRate = 1.03;
// Prices grow faster than stats: p(L) = f(L) * (1 + kPriceLinear (L-1)); p(100) ~ 640.
inline constexpr double kPriceLinear = 0.04;

inline constexpr int kMaxLevel = 100;      // heroes and castle
inline constexpr int kMaxSkillLevel = 50;  // skills (hero level / 2)
inline constexpr int kMaxEquipLevel = 20;  // item StarLv
inline constexpr int kMissionSteps = 120;  // RewardData rows

// ---- Heroes (HeroBasics, shared by all heroes; the per-hero factors live in the battle code).
inline constexpr double kHeroAttack1 = 100;                        // attack at level 1
inline constexpr double kHeroArp1 = 2, kHeroArpPerLevel = 0.15;    // armour penetration, %
inline constexpr double kHeroCrit1 = 5, kHeroCritPerLevel = 0.10;  // crit chance, %
inline constexpr double kHeroCritDouble = 1.5;                     // shown only; battle crits are x1.5
inline constexpr int kHeroAttackSpeedRating = 100;  // shown only; intervals come from SpeedHero
// Level-up price of hero index h to level L: kHeroPrice * p(L) * kHeroPriceFactor[h].
inline constexpr double kHeroPrice = 250;
inline constexpr std::array<double, 11> kHeroPriceFactor = {1.0, 0.95, 1.15, 1.2,  1.2, 1.25,
                                                            1.3, 1.05, 1.1,  1.25, 1.2};

// ---- Castle (TownGrade).
inline constexpr double kCastleAttack1 = 70;                           // crossbow damage per arrow at level 1
inline constexpr double kCastleDefense1 = 25;                          // shown; no damage rule reads it
inline constexpr double kCastleHp1 = 3000;                             // hit points at level 1
inline constexpr double kCastleCrit1 = 5, kCastleCritPerLevel = 0.15;  // crossbow crit, %
inline constexpr double kCastlePrice = 400;  // gold(L) = kCastlePrice * p(L), gold(1) = 0

// ---- Skills (SkillBasics, BuySkillRank); l = skill level 1..50.
inline constexpr double kSkillAttack1 = 1.5, kSkillAttackPerLevel = 0.10;     // card skill: D*(1+attack)
inline constexpr double kSkillAttack2_1 = 1.0, kSkillAttack2PerLevel = 0.08;  // second attack
inline constexpr double kSkillHeal1 = 0.10, kSkillHealPerLevel = 0.005;       // castle heal, share of max HP
inline constexpr double kPassiveAttack1 = 1.05, kPassiveAttackPerLevel = 0.010;  // friendattack
inline constexpr double kPassiveArp1 = 1.10, kPassiveArpPerLevel = 0.010;        // friendarmorpenetration
inline constexpr double kPassiveCrit1 = 1.05, kPassiveCritPerLevel = 0.008;      // friendcritrate
// friendattackspeed multiplies the attack interval, so it falls with the level.
inline constexpr double kPassiveInterval1 = 0.95, kPassiveIntervalPerLevel = 0.006;
// Price to raise skill k from level l: kSkillPrice[k] * p(2l) (skill level l needs hero level 2l).
inline constexpr std::array<double, 3> kSkillPrice = {150, 200, 250};

// ---- Equipment (EquipmentBase), one row per StarLv; values grow by kEquipGrowth per level.
inline constexpr double kEquipGrowth = 1.2;
inline constexpr double kEquipHp1 = 600, kEquipAttack1 = 50, kEquipDefense1 = 15;
inline constexpr double kEquipArp1 = 2, kEquipArpPerLevel = 0.5;      // also the repel chance
inline constexpr double kEquipAvoid1 = 1, kEquipAvoidPerLevel = 0.3;  // dodge %
inline constexpr double kEquipCrit1 = 1, kEquipCritPerLevel = 0.4;    // crit points

// ---- Normal stages (level1).
inline constexpr int kNormalStages = 120;
inline constexpr int kNormalRows = 11782;  // uid 1..11782; the last stage ends before 11783
inline constexpr int kStageRows1 = 20;     // enemies in stage 1; the rest rise linearly to fill
inline constexpr int kBossEvery = 10;      // a boss closes every tenth stage
// Expected castle and hero level when stage s (1-based) is played: 1 + floor(kLevelPerStage (s-1)).
inline constexpr double kLevelPerStage = 0.83;
// Challenge: incoming enemy HP per second / the expected player's damage per second.
// rho(s) = kRhoEnd - (kRhoEnd - kRhoStart) * kRhoApproach^(s-1), plus kRhoChapter per stage
// inside a chapter of ten (the chapter's later stages are harder, its first one a breather).
inline constexpr double kRhoStart = 0.35, kRhoEnd = 20.35, kRhoApproach = 0.9975, kRhoChapter = 0.008;
// Share of the player's raw damage that lands (travel time, overkill, first-in-line targeting).
inline constexpr double kDamageEfficiency = 0.75;
// Talents, equipment and totems on top of levels: 1 + kSupportPerStage (s-1).
inline constexpr double kSupportPerStage = 0.005;
// Animation time added to each attack interval (the attack wait starts after the animation).
inline constexpr double kHeroAnimSeconds = 0.6, kCrossbowAnimSeconds = 0.5;
// Stage coins: kCoinsPerStage * p(expected level) in total over the stage's drops.
inline constexpr double kCoinsPerStage = 700;
// Waves: size 4 + s / kWaveGrowth; inside a wave one spawn every kGapStart..kGapEnd seconds
// (falling over the campaign), between waves a pause of kPauseStart..kPauseEnd seconds.
inline constexpr int kFirstSpawn = 2;
inline constexpr int kWaveGrowth = 12;
inline constexpr double kGapStart = 2.0, kGapEnd = 1.0;
inline constexpr double kPauseStart = 6.0, kPauseEnd = 3.0;
inline constexpr int kBossDelay = 8;  // seconds after the last regular spawn

// ---- Dragon island (level3): 100 stages, each closed by a dragon.
inline constexpr int kDragonStages = 100;
inline constexpr int kDragonRows = 2999;  // uid 1..2999; the last stage ends before 3000
inline constexpr int kDragonRows1 = 20;
inline constexpr double kDragonCoinShare = 0.6;  // of the equivalent normal stage's coins

// ---- Goblin mine (level2): a gold rush that gets harder (and richer) as it goes.
inline constexpr int kMineRows = 60;
inline constexpr int kMineFromStage = 10, kMineToStage = 100;  // strength of the first and last goblin
inline constexpr double kMineCoinShare = 0.03;  // each goblin carries this share of a stage's coins
inline constexpr int kMineGap = 2;

// ---- Mission ladder (RewardData), step n = 1..120.
inline constexpr double kStageMissionCoins = 0.5;  // of the stage-n coins
inline constexpr double kStarMissionCoins = 0.3;
inline constexpr double kKillMissionCoins = 0.3;
inline constexpr double kKillTargetShare = 0.8;  // of the enemies of stages 1..n
inline constexpr int kSkillTargetPerStep = 4;
inline constexpr int kSkillDiamonds1 = 10, kSkillDiamondsPerStep4 = 1;  // 10 + n/4 diamonds

// ---- Curves.
double Growth(int level);
double PriceGrowth(int level);
/// Rounds a price to two or three significant figures (10, 50, 100, 1000 steps), at least 10.
int NicePrice(double value);

HeroBasics HeroRow(int level);
BuyHeroRank HeroPriceRow(int level);
TownGrade CastleRow(int level);
SkillBasics SkillRow(int level);
BuySkillRank SkillPriceRow(int level);
EquipmentBase EquipmentRow(int starLv);
RewardData RewardRow(int step);

// ---- Expected player and the challenge.
/// Castle level (and the main heroes' level) expected when normal stage `stage` is played.
int ExpectedLevel(int stage);
struct PlayerPower {
    double crossbowDps = 0;
    double heroDps = 0;
    double skillDps = 0;
    double meanHit = 0;  // damage-weighted raw hit, the scale of enemy armour
    int castleHp = 0;
    double Total() const { return (crossbowDps + heroDps + skillDps) * kDamageEfficiency; }
};
/// The player the game expects at `stage`; a fresh player at stage 1.
PlayerPower ExpectedPlayer(int stage, double stageSeconds);
/// A player who never upgrades: Elf level 1, castle level 1.
PlayerPower FreshPlayer(double stageSeconds);
double Challenge(int stage);
/// Rows of normal stage `stage` (rising from kStageRows1; the 120 stages hold kNormalRows).
int StageRows(int stage);
/// Rows of Dragon island step `dragonStage` (the 100 steps hold kDragonRows).
int DragonStageRows(int dragonStage);
/// Coins dropped over a whole normal stage.
double StageCoins(int stage);
/// Equipment quality of the drops of normal stage `stage`: 1..4.
int ItemQuality(int stage);
/// Normal stage of the same strength as Dragon island step `dragonStage` (1-based).
int DragonEquivalentStage(int dragonStage);

// ---- Enemies.
enum class Kind { Melee, Ranged, Brute, Runner, Bomber, Dragon };
struct Archetype {
    double hp;          // x the stage's standard HP (bosses: x the average row)
    double damage;      // hit damage as a share of the expected castle HP
    double armour;      // armour as a share of the expected player's mean hit
    int movespeed;      // /100 world units per second
    int reach;          // attackdistance, /200 world units
    double interval;    // seconds between attacks (after the animation)
    double gold;        // share weight of the stage's coins
    int goldChance;     // %
    int diamondChance;  // %
    int itemChance;     // % (normal stages; Dragon island doubles it, bosses always drop there)
    int energy;         // MP dropped
    int attacktype;     // 0 melee, 1 ranged (informational; the resource decides)
};
const Archetype& ArchetypeOf(Kind kind);

struct EnemyKind {
    const char* actortype;
    const char* nickname;
    Kind kind;
    int variant;   // 1..4: later variants are tougher
    int from, to;  // normal stages in whose pool it appears
};
const std::vector<EnemyKind>& Roster();
/// Bosses closing stage `stage` (a multiple of ten): one or two kinds.
std::vector<const EnemyKind*> BossesOf(int stage);
const EnemyKind& DragonOf(int dragonStage);

/// Multipliers of a variant 1..4 on hp, damage and armour.
double VariantHp(int variant);
double VariantDamage(int variant);
double VariantArmour(int variant);
/// Share of a hit that armour of `ratio` x the hit leaves: 1 / (0.7 ratio + 1).
double ArmourFactor(double ratio);

}  // namespace balance
