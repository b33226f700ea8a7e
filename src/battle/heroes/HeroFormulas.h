#pragma once
// The heroes' battle numbers: per-hero factor tables, the statistics of one hero from its level
// row, stars, passive, equipment bonuses and talents, the skill and second-attack damage, the
// totem adjustments and the card cooldown. Header-only and free of engine types, so the hero
// screens show exactly the numbers the battle uses.
#include <algorithm>
#include <array>
#include <optional>

#include "data/TableRecords.h"

namespace HeroFormulas {

inline constexpr int kHeroCount = 11;

/// Attack added for 1..5 stars (index = stars - 1).
inline constexpr std::array<int, 5> atkFollowStar{0, 200, 400, 600, 1000};
/// Armour penetration and crit chance added for 1..5 stars.
inline constexpr std::array<int, 5> arpCritFollowStar{0, 2, 2, 2, 2};
// Per-hero factors, by hero index.
inline constexpr std::array<float, kHeroCount> paramAtkFollowHeroes{
    1.1f, 1.0f, 1.66f, 1.56f, 1.716f, 1.77f, 1.56f, 1.155f, 1.21f, 1.625f, 1.44f};
inline constexpr std::array<float, kHeroCount> paramCritFollowHeroes{1.1f, 0.8f, 1.0f, 1.2f,  1.2f, 1.28f,
                                                                     1.2f, 0.8f, 0.8f, 1.24f, 1.2f};
inline constexpr std::array<float, kHeroCount> paramArpFollowHeroes{1.0f, 1.0f, 1.64f, 1.76f, 1.6f, 1.88f,
                                                                    1.6f, 1.1f, 1.2f,  1.6f,  1.36f};
/// Seconds between attacks before passives and talents.
inline constexpr std::array<float, kHeroCount> SpeedHero{0.85f, 1.15f, 0.9f, 0.85f,   0.85f, 0.9f,
                                                         0.85f, 1.2f,  1.0f, 0.7125f, 0.8f};
/// Base skill cooldown of each hero's card, in seconds.
inline constexpr std::array<float, kHeroCount> timeCoolDownallHeroes{18, 22, 15, 25, 22, 16,
                                                                     26, 25, 25, 15, 22};

/// The passive of skill 2 as four factors on attack, crit chance, armour penetration and the
/// attack interval. All 1 below 3 stars (`skill2` empty) and for heroes 8 and 9 (indices 7, 8),
/// whose passives act on the MP pool and the castle instead.
struct Passive {
    float fa = 1, fc = 1, fp = 1, fs = 1;
};

inline Passive PassiveOf(int hero, const std::optional<SkillBasics>& skill2) {
    Passive p;
    if (!skill2) return p;
    const SkillBasics& s = *skill2;
    switch (hero) {
        case 0:
            p.fa = s.friendattack * 1.05f;
            break;
        case 1:
            p.fp = s.friendarmorpenetration;
            break;
        case 2:
            p.fc = s.friendcritrate * 1.186f;
            break;
        case 3:
            p.fa = s.friendattack;
            p.fp = s.friendarmorpenetration * 0.92f;
            break;
        case 4:
            p.fa = s.friendattack;
            break;
        case 5:
            p.fp = s.friendarmorpenetration;
            break;
        case 6:
            p.fa = s.friendattack * 1.2f;
            break;
        case 9:
            p.fs = s.friendattackspeed;
            break;
        case 10:
            p.fa = s.friendattack * 0.95f;
            p.fp = s.friendarmorpenetration;
            break;
        default:
            break;
    }
    return p;
}

/// Everything the statistics of one hero depend on.
struct StatInputs {
    int hero = 0;
    int stars = 1;
    HeroBasics row;                     // the hero row at the hero's level
    std::optional<SkillBasics> skill2;  // the skill-2 row, only from 3 stars
    // Equipment bonuses of the battle loader.
    float atkBonus = 0, critBonus = 0, arpBonus = 0, desArmorBonus = 0;
    // Talents 8 (attack %), 9 (crit points), 10 (armour penetration points), 11 (attack speed %).
    int T8 = 0, T9 = 0, T10 = 0, T11 = 0;
};

struct Stats {
    int damageHero = 0;  // D
    int curDmg = 0;
    float timeAttack = 1;
    float curTime = 1;
    float critRate = 0;
    float arp = 0;
    int damageReduce = 0;
};

/// Index into the star tables; a star count outside 1..5 (bad save) reads the nearest entry.
constexpr int StarIndex(int stars) {
    return std::clamp(stars, 1, 5) - 1;
}

// The parts of the statistics, shared by the battle and the hero screens (which show them
// untruncated). `p` is the hero's passive, `stars` 1..5.

/// fa x (paramAtkFollowHeroes x (HB.attack + atkFollowStar)): the attack before equipment and talents.
inline float BaseAttack(int hero, int stars, const HeroBasics& row, const Passive& p) {
    return p.fa *
           (paramAtkFollowHeroes[hero] * static_cast<float>(row.attack + atkFollowStar[StarIndex(stars)]));
}
/// Seconds between attacks: fs x SpeedHero, less talent 11 (percent).
inline float AttackInterval(int hero, const Passive& p, int T11) {
    const float t = p.fs * SpeedHero[hero];
    return t - t * static_cast<float>(T11) / 100;
}
/// fp x ((HB.armorpenetration + star points) x paramArpFollowHeroes), before equipment and talents.
inline float BaseArmorPenetration(int hero, int stars, const HeroBasics& row, const Passive& p) {
    return p.fp * ((row.armorpenetration + static_cast<float>(arpCritFollowStar[StarIndex(stars)])) *
                   paramArpFollowHeroes[hero]);
}
/// fc x ((HB.critrate + star points) x paramCritFollowHeroes), before equipment and talents.
inline float BaseCritRate(int hero, int stars, const HeroBasics& row, const Passive& p) {
    return p.fc * ((row.critrate + static_cast<float>(arpCritFollowStar[StarIndex(stars)])) *
                   paramCritFollowHeroes[hero]);
}

inline Stats Compute(const StatInputs& in) {
    const int t = std::clamp(in.hero, 0, kHeroCount - 1);
    const Passive p = PassiveOf(t, in.stars >= 3 ? in.skill2 : std::nullopt);
    Stats st;
    st.timeAttack = AttackInterval(t, p, in.T11);
    st.curTime = st.timeAttack;
    const float base = BaseAttack(t, in.stars, in.row, p);
    st.damageHero = static_cast<int>(base + in.atkBonus);
    st.damageHero += static_cast<int>(base * static_cast<float>(in.T8) / 100);
    st.curDmg = st.damageHero;
    st.arp = BaseArmorPenetration(t, in.stars, in.row, p) + in.arpBonus + static_cast<float>(in.T10);
    st.critRate = BaseCritRate(t, in.stars, in.row, p) + in.critBonus + static_cast<float>(in.T9);
    st.damageReduce = static_cast<int>(in.desArmorBonus);
    return st;
}

/// Damage of a skill hit: (int)(S1.attack x D + D).
inline int SkillDamage(int D, float skill1Attack) {
    return static_cast<int>(skill1Attack * static_cast<float>(D) + static_cast<float>(D));
}
/// Damage of a second-attack hit: (int)(S3.attack2 x D + D).
inline int SecondAttackDamage(int D, float skill3Attack2) {
    return static_cast<int>(skill3Attack2 * static_cast<float>(D) + static_cast<float>(D));
}
/// Hero 8's skill effect deals two thirds of a skill hit (integer division).
inline int TwoThirds(int damage) {
    return damage * 2 / 3;
}
/// One bullet of hero 7's skill volleys: half a skill hit.
inline int VolleyDamage(int D, float skill1Attack) {
    return static_cast<int>((skill1Attack * static_cast<float>(D) + static_cast<float>(D)) * 0.5f);
}

/// Totem 1: the interval shrinks by `percent` (floats).
inline float TotemAttackInterval(float timeAttack, int percent) {
    return timeAttack - timeAttack * static_cast<float>(percent) / 100;
}
/// Totem 3: D + D x percent / 100 in integers (the product is truncated before the addition).
constexpr int TotemDamage(int D, int percent) {
    return D + D * percent / 100;
}

/// The card's cooldown in whole seconds after talent 13 (percent): (int)(c - c x T13 / 100).
inline int CardCooldown(int hero, int T13) {
    const float c = timeCoolDownallHeroes[std::clamp(hero, 0, kHeroCount - 1)];
    return static_cast<int>(c - c * static_cast<float>(T13) / 100);
}

/// A five-star hero's next attack is the second attack when the last draw was 9.
constexpr bool IsSecondAttack(int randomAtk, int stars) {
    return randomAtk > 8 && stars > 4;
}

/// Special item in the first slot: types 1 and 2 replace the normal projectile, 0, 3, 4 and
/// 6..10 act on the second attack, 5 only shows its icon.
constexpr bool ReplacesProjectile(int type) {
    return type == 1 || type == 2;
}
constexpr bool ActsOnSecondAttack(int type) {
    return type == 0 || type == 3 || type == 4 || (type >= 6 && type <= 10);
}
/// Only types 0..10 can be special items (the first slot takes nothing else).
constexpr bool IsSpecialItemType(int type) {
    return type >= 0 && type <= 10;
}

/// Passives of heroes 8 and 9 (indices 7, 8), as percentages: every MP gain grows by the
/// skill-2 row's `magic`, the castle's defence by its `towndefense` (both stored as fractions).
inline float EnergyPercent(const std::optional<SkillBasics>& skill2) {
    return skill2 ? skill2->magic * 100 : 0;
}
inline float CastleDefencePercent(const std::optional<SkillBasics>& skill2) {
    return skill2 ? skill2->towndefense * 100 : 0;
}
/// value + value x percent / 100, the fraction dropped.
inline int AddPercent(int value, float percent) {
    return value + static_cast<int>(static_cast<float>(value) * percent / 100);
}

}  // namespace HeroFormulas
