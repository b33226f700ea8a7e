/*
 * Turns the constants of the header into table rows and into a model of the player expected at
 * each stage. Growth and PriceGrowth carry the hero, castle, skill-price and coin values, while
 * equipment compounds at its own rate. ExpectedPlayer chooses a level, team and support for a
 * stage and hands them to Power, which reads the same row functions as the tables, so retuning a
 * row also moves the modelled player. RewardRow builds on StageCoins and StageRows. Results depend
 * only on the arguments and constants; the stage counts and the roster are built on first use and
 * then only read.
 */
#include "Balance.h"

#include <algorithm>
#include <cmath>

namespace balance {
namespace {

// An n of zero or less skips the loop and gives 1, which is why level 1 rows hold exactly their
// base constants.
double PowInt(double base, int n) {
    double r = 1;
    for (int i = 0; i < n; ++i) r *= base;
    return r;
}

/// Rounds to 4 decimals, so reals read back as the short numbers the screens show.
float Real(double v) {
    return static_cast<float>(std::round(v * 10000.0) / 10000.0);
}
// lround takes halves away from zero, whatever the current rounding mode; the value must fit an
// int.
int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// The battle's per-hero tables, mirrored for the expected-player model only (hero index order).
constexpr std::array<double, 11> kParamAtk = {1.1,  1,     1.66, 1.56,  1.716, 1.77,
                                              1.56, 1.155, 1.21, 1.625, 1.44};
constexpr std::array<double, 11> kParamCrit = {1.1, 0.8, 1, 1.2, 1.2, 1.28, 1.2, 0.8, 0.8, 1.24, 1.2};
constexpr std::array<double, 11> kSpeedHero = {0.85, 1.15, 0.9, 0.85, 0.85, 0.9, 0.85, 1.2, 1, 0.7125, 0.8};
constexpr std::array<double, 11> kCooldown = {18, 22, 15, 25, 22, 16, 26, 25, 25, 15, 22};
// Flat attack added before the hero's factor, indexed by stars - 1, so star counts must stay
// within 1..5.
constexpr std::array<int, 5> kAtkFollowStar = {0, 200, 400, 600, 1000};
// Percentage points added to the crit rate, with the same stars - 1 index.
constexpr std::array<int, 5> kArpCritFollowStar = {0, 2, 2, 2, 2};
// Enemies a hero's card skill reaches on average (projectile 1, area 2, every enemy on the field 3).
constexpr std::array<double, 11> kSkillTargets = {1, 3, 1, 3, 2, 2, 3, 2, 0, 2, 3};
// A skill cast is worth this share of its paper damage (aim, timing, overkill).
constexpr double kSkillUse = 0.5;
// Expected team members: Elf, the tutorial's Dwarf, the first chest's Eilfyra, and one more chest hero.
constexpr int kElf = 0, kDwarf = 1, kAasimar = 3, kEilfyra = 7;
constexpr int kThirdHeroStage = 6, kFourthHeroStage = 15;
constexpr double kSideHeroLevel = 0.85;    // side heroes lag behind the main two
constexpr double kSkillLevelShare = 0.35;  // skill level vs hero level (the cap is half)

// The highest threshold is tested first, so the first match wins: level 24 gives 2 arrows and
// level 25 gives 3.
int CrossbowArrows(int castleLevel) {
    if (castleLevel >= 70) return 5;
    if (castleLevel >= 45) return 4;
    if (castleLevel >= 25) return 3;
    if (castleLevel >= 10) return 2;
    return 1;
}

// One hero of the modelled team. The hero index must be 0..10 and stars 1..5, because Power uses
// both as unchecked array indexes.
struct Member {
    int hero, level, stars;
};

// Estimates damage per second from average hits divided by attack intervals. `support` scales
// crossbow and hero attack alike, and through the latter the skills. `seconds` is the battle
// length and must be above zero, since skill damage is spread over it.
PlayerPower Power(int castleLevel, double support, const std::vector<Member>& team, double seconds) {
    PlayerPower p;
    const TownGrade castle = CastleRow(castleLevel);
    p.castleHp = castle.maxhp;
    // A crit is worth half a hit extra, so the chance enters at half weight. At castle level 1
    // without support this is 1.2 * 70 * (1 + 0.5 * 5 / 100) = 86.1.
    const double arrowHit = 1.2 * castle.attack * support * (1 + 0.5 * castle.critrate / 100);
    // Each arrow after the first counts for half, so five arrows are worth three.
    const double arrows = 1 + 0.5 * (CrossbowArrows(castleLevel) - 1);
    p.crossbowDps = arrowHit * arrows / (1 + kCrossbowAnimSeconds);
    // Sums hit times damage per second, so that dividing by the total rate at the end gives a mean
    // weighted by damage dealt.
    double weighted = arrowHit * p.crossbowDps;
    for (const Member& m : team) {
        const HeroBasics hb = HeroRow(m.level);
        // The star bonus is added before the hero's factor, so heroes with a high factor gain more
        // from a star. A level 1, one-star Elf gets 1.1 * (100 + 0) = 110.
        const double d = kParamAtk[m.hero] * (hb.attack + kAtkFollowStar[m.stars - 1]) * support;
        const double crit = (hb.critrate + kArpCritFollowStar[m.stars - 1]) * kParamCrit[m.hero];
        const double hit = 1.2 * d * (1 + 0.5 * crit / 100);
        const double dps = hit / (kSpeedHero[m.hero] + kHeroAnimSeconds);
        p.heroDps += dps;
        weighted += hit * dps;
        // Truncated, then lifted to 1, because SkillRow counts from level 1: hero level 2 gives
        // 0.7 and so 1, hero level 50 gives 17.5 and so 17.
        const int skillLevel = std::max(1, static_cast<int>(kSkillLevelShare * m.level));
        const double cast = (1 + SkillRow(skillLevel).attack) * d * 1.2 * kSkillTargets[m.hero] * kSkillUse;
        // The + 1 is the cast at the start of the battle, followed by one per full cooldown. With
        // an 18 second cooldown, 60 seconds hold floor(3.33 + 1) = 4 casts.
        p.skillDps += cast * std::floor(seconds / kCooldown[m.hero] + 1) / seconds;
    }
    // Skills are left out of both sums, so the mean describes ordinary hits only. The crossbow's
    // share keeps the divisor above zero even for an empty team.
    p.meanHit = weighted / (p.crossbowDps + p.heroDps);
    return p;
}

}  // namespace

// Linear and compound growth multiplied: level 2 gives 1.06 * 1.03 = 1.0918.
double Growth(int level) {
    return (1 + kGrowthLinear * (level - 1)) * PowInt(kGrowthRate, level - 1);
}

double PriceGrowth(int level) {
    return Growth(level) * (1 + kPriceLinear * (level - 1));
}

// The step is chosen from the unrounded value: 283.9 becomes 280 in steps of 10, while 2270
// becomes 2250 in steps of 50. The lower bound of 10 means a price put through here cannot become
// free.
int NicePrice(double v) {
    double step = 10;
    if (v >= 100000) {
        step = 1000;
    } else if (v >= 10000) {
        step = 100;
    } else if (v >= 2000) {
        step = 50;
    }
    return std::max(10, static_cast<int>(std::lround(v / step) * step));
}

// Attack is a whole number that compounds with the level; penetration and crit chance rise by a
// fixed amount per level, which keeps the percentages from running away.
HeroBasics HeroRow(int level) {
    HeroBasics r;
    r.level = level;
    r.attack = Round(kHeroAttack1 * Growth(level));
    r.armorpenetration = Real(kHeroArp1 + kHeroArpPerLevel * (level - 1));
    r.critrate = Real(kHeroCrit1 + kHeroCritPerLevel * (level - 1));
    r.critdouble = Real(kHeroCritDouble);
    r.attackspeed = kHeroAttackSpeedRating;
    return r;
}

BuyHeroRank HeroPriceRow(int level) {
    // Rounding comes after the hero's factor, so each column is a round price by itself and the
    // ratios between heroes are only approximate.
    auto price = [level](int hero) {
        return NicePrice(kHeroPrice * PriceGrowth(level) * kHeroPriceFactor[hero]);
    };
    BuyHeroRank r;
    r.level = level;
    // The numbers are hero indexes into kHeroPriceFactor. A column paired with another index would
    // silently charge a different hero's price.
    r.Sylwyn = price(0);
    r.Brontel = price(1);
    r.Korvak = price(2);
    r.LunaraNightshade = price(3);
    r.Kenshar = price(4);
    r.Panda = price(5);
    r.Corsaire = price(6);
    r.Frostelle = price(7);
    r.Valorim = price(8);
    r.DemonHunter = price(9);
    r.Drizka = price(10);
    return r;
}

TownGrade CastleRow(int level) {
    TownGrade r;
    r.level = level;
    r.attack = Round(kCastleAttack1 * Growth(level));
    r.defense = Round(kCastleDefense1 * Growth(level));
    r.avoid = 0;  // dodge comes from equipment only
    r.critrate = Real(kCastleCrit1 + kCastleCritPerLevel * (level - 1));
    r.critdouble = Real(kHeroCritDouble);
    r.attackspeed = kHeroAttackSpeedRating;
    // Hit points are rounded to tens: level 2 gives 3000 * 1.0918 = 3275.4, which becomes 3280.
    r.maxhp = Round(kCastleHp1 * Growth(level) / 10) * 10;
    // Level 1 is where the castle starts, so it costs nothing; the formula alone would give 400
    // there.
    r.gold = level <= 1 ? 0 : NicePrice(kCastlePrice * PriceGrowth(level));
    return r;
}

SkillBasics SkillRow(int level) {
    // Levels count from 1, so k is the number of upgrades made and level 1 gets the bare base
    // values.
    const int k = level - 1;
    // Integer division lengthens the effect in whole seconds: 3 for levels 1 to 10, 4 from level
    // 11, and 7 at level 50.
    const int debuffTime = 3 + k / 10;
    const int buffTime = 5 + k / 5;
    SkillBasics r;
    r.Level = level;
    r.addHp = Real(kSkillHeal1 + kSkillHealPerLevel * k);
    r.attack = Real(kSkillAttack1 + kSkillAttackPerLevel * k);
    r.attack2 = Real(kSkillAttack2_1 + kSkillAttack2PerLevel * k);
    // One hit up to level 10, then one more for each further ten levels, reaching 5 at level 41.
    r.attacktimes = 1 + k / 10;
    // Debuffs and buffs other than the ones below are not applied in battle; they read sensibly.
    r.enemyattack = Real(0.10 + 0.004 * k);
    r.enemyattacktime = debuffTime;
    r.enemydefense = Real(0.10 + 0.004 * k);
    r.enemydefensetime = debuffTime;
    r.enemyarmorpenetration = Real(0.05 + 0.003 * k);
    r.enemyarmorpenetrationtime = debuffTime;
    r.enemyavoid = Real(0.05 + 0.003 * k);
    r.enemyavoidtime = debuffTime;
    r.enemycritrate = Real(0.05 + 0.003 * k);
    r.enemycritratetime = debuffTime;
    r.enemycritdouble = Real(0.10 + 0.004 * k);
    r.enemycritdoubletime = debuffTime;
    r.enemyattackspeed = Real(0.10 + 0.004 * k);
    r.enemyattackspeedtime = debuffTime;
    r.enemymovespeed = 30 + k / 2;
    r.enemymovespeedtime = debuffTime;
    r.friendattack = Real(kPassiveAttack1 + kPassiveAttackPerLevel * k);
    r.friendattacktime = buffTime;
    r.frienddefense = Real(1.05 + 0.01 * k);
    r.frienddefensetime = buffTime;
    r.friendarmorpenetration = Real(kPassiveArp1 + kPassiveArpPerLevel * k);
    r.friendarmorpenetrationtime = buffTime;
    r.friendavoid = Real(1.05 + 0.005 * k);
    r.friendavoidtime = buffTime;
    r.friendcritrate = Real(kPassiveCrit1 + kPassiveCritPerLevel * k);
    r.friendcritratetime = buffTime;
    r.friendcritdouble = Real(1.05 + 0.005 * k);
    r.friendcritdoubletime = buffTime;
    // Subtracted, unlike the other friend values, since a shorter interval is the benefit. It must
    // stay above zero; level 50 still leaves 0.95 - 0.006 * 49 = 0.656.
    r.friendattackspeed = Real(kPassiveInterval1 - kPassiveIntervalPerLevel * k);
    r.friendattackspeedtime = buffTime;
    r.friendmovespeed = 10 + k / 2;
    r.magic = Real(0.10 + 0.005 * k);
    r.towndefense = Real(0.05 + 0.005 * k);
    return r;
}

BuySkillRank SkillPriceRow(int level) {
    BuySkillRank r;
    r.skilllevel = level;
    // Priced at the hero level that the skill level requires, so skill and hero costs rise
    // together. Skill level 50 reaches exactly hero level 100, and the cap holds anything higher
    // there. At level 1 the first skill costs 150 * 1.1355, rounded to 170.
    const double g = PriceGrowth(std::min(kMaxLevel, 2 * level));
    r.skillgold1 = NicePrice(kSkillPrice[0] * g);
    r.skillgold2 = NicePrice(kSkillPrice[1] * g);
    r.skillgold3 = NicePrice(kSkillPrice[2] * g);
    return r;
}

EquipmentBase EquipmentRow(int starLv) {
    const int k = starLv - 1;
    // Only hit points, attack and defense compound. At StarLv 3 the factor is 1.44, giving 864, 72
    // and 22; the percentages below rise linearly.
    const double g = PowInt(kEquipGrowth, k);
    EquipmentBase r;
    r.StarLv = starLv;
    r.addHp = Round(kEquipHp1 * g);
    r.attack = Round(kEquipAttack1 * g);
    r.defense = Round(kEquipDefense1 * g);
    r.armorpenetration = Real(kEquipArp1 + kEquipArpPerLevel * k);
    r.avoid = Real(kEquipAvoid1 + kEquipAvoidPerLevel * k);
    // Uses starLv rather than k, so the first level already grants 0.01.
    r.attackspeed = Real(0.01 * starLv);
    r.critrate = Real(kEquipCrit1 + kEquipCritPerLevel * k);
    return r;
}

int ExpectedLevel(int stage) {
    if (stage <= 2) return 1;  // the tutorial's castle and hero upgrades follow stage 2
    // The cast drops the fraction before the 1 is added: stage 3 gives 1 + 1 = 2, and stage 120
    // gives 1 + 98 = 99. The upper clamp therefore acts only beyond the last normal stage.
    return std::clamp(1 + static_cast<int>(kLevelPerStage * (stage - 1)), 2, kMaxLevel);
}

// The first two stages have fixed teams. From stage 3 on, the castle, the Elf and the Dwarf share
// one level and the team grows to four by stage 15.
PlayerPower ExpectedPlayer(int stage, double seconds) {
    if (stage <= 1) return FreshPlayer(seconds);
    if (stage == 2) return Power(1, 1, {{kElf, 1, 1}, {kDwarf, 1, 1}}, seconds);
    const int level = ExpectedLevel(stage);
    const int side = std::max(1, static_cast<int>(kSideHeroLevel * level));
    // Soul stones raise the team by about two stars over the campaign; the Elf evolves in the tutorial.
    const int stars = std::min(5, 1 + 2 * stage / kNormalStages);
    std::vector<Member> team = {{kElf, level, std::min(5, stars + 1)}, {kDwarf, level, stars}};
    if (stage >= kThirdHeroStage) team.push_back({kEilfyra, side, stars});
    if (stage >= kFourthHeroStage) team.push_back({kAasimar, side, stars});
    // Support starts from stage 1 as the zero point, so at stage 120 attacks count 1 + 0.005 * 119
    // = 1.595 times.
    return Power(level, 1 + kSupportPerStage * (stage - 1), team, seconds);
}

PlayerPower FreshPlayer(double seconds) {
    return Power(1, 1, {{kElf, 1, 1}}, seconds);
}

double Challenge(int stage) {
    // At stage 1 the power is 1 and the chapter term 0, leaving kRhoStart. The chapter term resets
    // every ten stages, so the value dips from about 0.87 at stage 10 to about 0.84 at stage 11.
    return kRhoEnd - (kRhoEnd - kRhoStart) * PowInt(kRhoApproach, stage - 1) +
           kRhoChapter * ((stage - 1) % 10);
}

double StageCoins(int stage) {
    // The expected level without its rounding, so the coins rise with every stage.
    const double level = std::clamp(1 + kLevelPerStage * (stage - 1), 1.0, double(kMaxLevel));
    const int low = static_cast<int>(level);
    // Capped so that at the top level both ends are the same row and no price beyond kMaxLevel is
    // read.
    const int high = std::min(kMaxLevel, low + 1);
    const double t = level - low;
    // Blends the two neighbouring levels by the fraction. Stage 2 has level 1.83, so it pays 700 *
    // (0.17 * 1 + 0.83 * 1.1355), about 779 coins.
    return kCoinsPerStage * ((1 - t) * PriceGrowth(low) + t * PriceGrowth(high));
}

int ItemQuality(int stage) {
    // Quality rises every thirty stages: 1 up to stage 30, 2 from 31, 3 from 61 and 4 from 91. The
    // clamp holds out-of-range stages inside 1..4.
    return std::clamp(1 + (stage - 1) / 30, 1, 4);
}

int DragonEquivalentStage(int dragonStage) {
    // Step 1 matches stage 29 and step 100 matches 29 + 90 = 119, so the ladder covers nearly the
    // same range in fewer steps.
    return std::clamp(29 + static_cast<int>(std::lround(0.91 * (dragonStage - 1))), 1, kNormalStages);
}

namespace {
/// `stages` counts rising linearly from `first` whose sum is exactly `total`; rounding is
/// evened out on the last stages.
std::vector<int> RisingCounts(int stages, int first, int total) {
    // Solves the sum of an arithmetic series for its slope: 120 stages starting at 20 with 11782
    // in total give 9382 / 7140, about 1.314 more per stage. At least two stages are needed, or
    // the divisor is zero.
    const double slope = double(total - stages * first) / (stages * (stages - 1) / 2);
    std::vector<int> counts(stages);
    int sum = 0;
    for (int s = 0; s < stages; ++s) sum += counts[s] = Round(first + slope * s);
    // Rounding each count can leave the sum off the target. The difference is handed out one row
    // at a time from the last stage backwards, starting over at the end if it exceeds the number
    // of stages.
    for (int i = 0; sum != total; ++i) {
        const int step = sum < total ? 1 : -1;
        counts[stages - 1 - i % stages] += step;
        sum += step;
    }
    return counts;
}
}  // namespace

// The counts are computed once, on the first call. Stages outside 1..120 are read as the nearest
// end, so the index stays inside the vector.
int StageRows(int stage) {
    static const std::vector<int> kCounts = RisingCounts(kNormalStages, kStageRows1, kNormalRows);
    return kCounts[std::clamp(stage, 1, kNormalStages) - 1];
}

int DragonStageRows(int dragonStage) {
    static const std::vector<int> kCounts = RisingCounts(kDragonStages, kDragonRows1, kDragonRows);
    return kCounts[std::clamp(dragonStage, 1, kDragonStages) - 1];
}

RewardData RewardRow(int step) {
    double kills = 0;
    // Kill targets are cumulative, so every earlier stage is counted in.
    for (int s = 1; s <= step; ++s) kills += StageRows(s);
    RewardData r;
    r.tongguan = step;
    r.tongguanjl = NicePrice(kStageMissionCoins * StageCoins(step));
    r.starNum = 3 * step;
    r.starNumjl = NicePrice(kStarMissionCoins * StageCoins(step));
    // Rounded to tens with a minimum of 10. Step 2 has 20 + 21 = 41 enemies, 80% of which is 32.8,
    // so the target is 30.
    r.killOrc = std::max(10, Round(kKillTargetShare * kills / 10) * 10);
    r.killOrcjl = NicePrice(kKillMissionCoins * StageCoins(step));
    r.skillnum = kSkillTargetPerStep * step;
    // The division comes first, so the reward moves only at every fourth step: 10 for steps 1 to
    // 3, 11 at step 4 and 40 at step 120.
    r.skillnumjl = kSkillDiamonds1 + step / 4 * kSkillDiamondsPerStep4;
    return r;
}

// The tables are filled by position, so their columns must follow the field order of Archetype.
// The returned reference stays valid because the tables are static.
const Archetype& ArchetypeOf(Kind kind) {
    // clang-format off
    //                                hp     dmg    arm   speed reach int  gold  g%   d%   i%  mp  type
    static const Archetype kMelee  = {1.0,  0.010, 0.10, 55,   70,  1.8, 1.0,  60,  2,   1,  10, 0};
    static const Archetype kRanged = {0.7,  0.007, 0.05, 50,   700, 2.6, 1.0,  60,  2,   1,  10, 1};
    static const Archetype kBrute  = {2.2,  0.016, 0.35, 38,   80,  2.2, 2.5,  80,  5,   4,  15, 0};
    static const Archetype kRunner = {0.6,  0.008, 0.00, 95,   60,  1.4, 1.0,  60,  2,   1,  8,  0};
    static const Archetype kBomber = {12,   0.040, 0.30, 40,   80,  2.0, 12,   100, 100, 50, 60, 0};
    static const Archetype kDragon = {18,   0.050, 0.50, 32,   120, 2.4, 16,   100, 100, 60, 80, 0};
    // clang-format on
    switch (kind) {
        case Kind::Melee:
            return kMelee;
        case Kind::Ranged:
            return kRanged;
        case Kind::Brute:
            return kBrute;
        case Kind::Runner:
            return kRunner;
        case Kind::Bomber:
            return kBomber;
        case Kind::Dragon:
            return kDragon;
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets a
    // compiler warn when a new Kind is left out.
    return kMelee;
}

double VariantHp(int v) {
    return 1 + 0.15 * (v - 1);
}
double VariantDamage(int v) {
    return 1 + 0.10 * (v - 1);
}
double VariantArmour(int v) {
    return 1 + 0.20 * (v - 1);
}
double ArmourFactor(double ratio) {
    // No armour leaves the whole hit, and more armour weakens it without ever reaching zero: a
    // ratio of 0.5 leaves 1 / 1.35, about 0.74.
    return 1 / (0.7 * ratio + 1);
}

// The vector is built once and never changed, so references and pointers to its entries stay valid
// for the rest of the run; KindNamed and BossesOf hand them out. Bosses carry the range 0 to -1,
// which contains no stage.
const std::vector<EnemyKind>& Roster() {
    using K = Kind;
    // Goblins, then orcs, trolls (jumo), spirits, insects and scorpions, witches, mountain and
    // sea folk, elves. Each kind stays in the pool for about twenty stages after it appears.
    static const std::vector<EnemyKind> kRoster = {
        {"gebulinzhan1", "Goblin Warrior", K::Melee, 1, 1, 14},
        {"gebulinwu1", "Goblin Shaman", K::Ranged, 1, 2, 16},
        {"gebulinzhan2", "Goblin Veteran", K::Melee, 2, 3, 18},
        {"gebulinwu2", "Goblin Hexer", K::Ranged, 2, 5, 20},
        {"gebulinzhan3", "Goblin Champion", K::Brute, 3, 7, 24},
        {"gebulinwu3", "Goblin Seer", K::Ranged, 3, 9, 26},
        {"shourenzhan1", "Orc Grunt", K::Melee, 1, 11, 30},
        {"gebulinzhan4", "Goblin Warlord", K::Brute, 4, 12, 28},
        {"shourenfu1", "Orc Axe Thrower", K::Ranged, 1, 13, 32},
        {"gebulinwu4", "Goblin Elder", K::Ranged, 4, 14, 30},
        {"shourenkuang1", "Orc Berserker", K::Runner, 1, 15, 34},
        {"shourenzhan2", "Orc Soldier", K::Melee, 2, 18, 36},
        {"shourenwu1", "Orc Shaman", K::Ranged, 1, 19, 38},
        {"shourenzhan3", "Orc Guard", K::Brute, 3, 21, 40},
        {"shourenkuang2", "Orc Raider", K::Runner, 2, 22, 42},
        {"shourenfu2", "Orc Axe Master", K::Ranged, 2, 24, 44},
        {"shourenwu2", "Orc Mystic", K::Ranged, 2, 25, 44},
        {"shourenzhan4", "Orc Warchief", K::Brute, 4, 27, 46},
        {"shourenkuang3", "Orc Ravager", K::Runner, 3, 28, 48},
        {"shourenwu3", "Orc Oracle", K::Ranged, 3, 29, 48},
        {"shourenkuang4", "Orc Bloodrager", K::Runner, 4, 32, 50},
        {"shourenwu4", "Orc Spirit Caller", K::Ranged, 4, 32, 50},
        {"jumobing1", "Troll Soldier", K::Melee, 1, 31, 50},
        {"jumosen1", "Forest Troll", K::Ranged, 1, 31, 52},
        {"jumobing2", "Troll Guard", K::Melee, 2, 34, 54},
        {"jumosen2", "Forest Troll Hunter", K::Ranged, 2, 36, 56},
        {"jumobing3", "Troll Crusher", K::Brute, 3, 38, 58},
        {"jumosen3", "Forest Troll Stalker", K::Ranged, 3, 40, 60},
        {"jumofu1", "Troll Hexer", K::Ranged, 1, 41, 60},
        {"jumofu2", "Troll Witch Doctor", K::Ranged, 2, 43, 62},
        {"jumohei1", "Dark Troll", K::Ranged, 1, 44, 64},
        {"jumobing4", "Troll Warlord", K::Brute, 4, 45, 64},
        {"jumosen4", "Forest Troll Elder", K::Ranged, 4, 46, 66},
        {"jumofu3", "Troll Voodoo Master", K::Ranged, 3, 47, 66},
        {"jumohei2", "Dark Troll Slinger", K::Ranged, 2, 48, 68},
        {"jumofu4", "Troll High Priest", K::Ranged, 4, 50, 70},
        {"tongku1", "Tormented Soul", K::Ranged, 1, 51, 70},
        {"jumohei3", "Dark Troll Shade", K::Ranged, 3, 52, 72},
        {"chongzi1", "Cave Crawler", K::Runner, 1, 53, 72},
        {"tongku2", "Tormented Wraith", K::Ranged, 2, 54, 74},
        {"jumohei4", "Dark Troll Lord", K::Ranged, 4, 55, 74},
        {"chongzi2", "Cave Stinger", K::Runner, 2, 56, 76},
        {"tongku3", "Tormented Spectre", K::Ranged, 3, 57, 78},
        {"tongku4", "Tormented Banshee", K::Ranged, 4, 60, 80},
        {"chongzi3", "Cave Devourer", K::Runner, 3, 61, 80},
        {"xiezi1", "Sand Scorpion", K::Brute, 1, 61, 82},
        {"chongzi4", "Cave Queen Guard", K::Runner, 4, 64, 84},
        {"xiezi2", "Venom Scorpion", K::Brute, 2, 64, 85},
        {"xiezi3", "Iron Scorpion", K::Brute, 3, 67, 88},
        {"xiezi4", "Emperor Scorpion", K::Brute, 4, 70, 90},
        {"nvwwu1", "Swamp Witch", K::Ranged, 1, 71, 90},
        {"nvwwu2", "Bog Witch", K::Ranged, 2, 73, 92},
        {"nvwwu3", "Storm Witch", K::Ranged, 3, 76, 95},
        {"nvwwu4", "Witch Queen", K::Ranged, 4, 79, 102},
        {"shanding1", "Mountain Ogre", K::Melee, 1, 81, 100},
        {"shanding2", "Mountain Brute", K::Brute, 2, 83, 102},
        {"shanding3", "Mountain Smasher", K::Brute, 3, 86, 106},
        {"shanding4", "Mountain King", K::Brute, 4, 89, 115},
        {"jiaoying1", "Sea Raider", K::Runner, 1, 91, 110},
        {"jiaoying2", "Sea Reaver", K::Melee, 2, 93, 120},
        {"jiaoying3", "Sea Warden", K::Melee, 3, 96, 120},
        {"jiaoying4", "Sea Tyrant", K::Brute, 4, 99, 120},
        {"jinglingnv1", "Elf Archer", K::Ranged, 1, 101, 120},
        {"jinglingnan1", "Elf Ranger", K::Ranged, 1, 101, 120},
        {"jinglingnv2", "Elf Sharpshooter", K::Ranged, 2, 104, 120},
        {"jinglingnan2", "Elf Spellblade", K::Ranged, 2, 106, 120},
        {"jinglingnv3", "Elf Moon Priestess", K::Ranged, 3, 111, 120},
        {"jinglingnan3", "Elf Warden", K::Ranged, 3, 113, 120},
        {"jinglingnv4", "Elf High Archer", K::Ranged, 4, 116, 120},
        {"jinglingnan4", "Elf Lord", K::Ranged, 4, 118, 120},
        // Bosses: never in a regular pool.
        {"gebulinboom1", "Goblin Bomber", K::Bomber, 1, 0, -1},
        {"gebulinboom2", "Goblin Demolisher", K::Bomber, 2, 0, -1},
        {"lvlong", "Green Dragon", K::Dragon, 1, 0, -1},
        {"huanglong", "Golden Dragon", K::Dragon, 2, 0, -1},
    };
    return kRoster;
}

namespace {
// Wrapping the name in std::string compares characters instead of pointers. An unknown name yields
// the first roster entry, so names passed here must match the roster's spelling exactly.
const EnemyKind& KindNamed(const char* name) {
    for (const EnemyKind& k : Roster())
        if (std::string(k.actortype) == name) return k;
    return Roster().front();
}
}  // namespace

std::vector<const EnemyKind*> BossesOf(int stage) {
    // Integer division turns stages 10 to 110 into cases 1 to 11. Stage 120 takes the default and
    // meets both dragons, as would any stage below ten, so callers should pass only multiples of
    // kBossEvery.
    switch (stage / kBossEvery) {
        case 1:
            return {&KindNamed("gebulinboom1")};
        case 2:
            return {&KindNamed("gebulinboom2")};
        case 3:
            return {&KindNamed("lvlong")};
        case 4:
            return {&KindNamed("gebulinboom1")};
        case 5:
            return {&KindNamed("gebulinboom2")};
        case 6:
            return {&KindNamed("huanglong")};
        case 7:
            return {&KindNamed("gebulinboom1"), &KindNamed("gebulinboom2")};
        case 8:
            return {&KindNamed("lvlong")};
        case 9:
            return {&KindNamed("huanglong")};
        case 10:
            return {&KindNamed("gebulinboom2"), &KindNamed("lvlong")};
        case 11:
            return {&KindNamed("lvlong")};
        default:
            return {&KindNamed("lvlong"), &KindNamed("huanglong")};
    }
}

const EnemyKind& DragonOf(int dragonStage) {
    // The two dragons alternate, starting with the weaker variant at step 1, so the even last
    // step, 100, is closed by the stronger one.
    return KindNamed(dragonStage % 2 == 1 ? "lvlong" : "huanglong");
}

}  // namespace balance
