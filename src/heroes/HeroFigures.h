#pragma once
// The four figures of the hero detail panel (attack, attack interval, crit chance, armour
// penetration) and the gains of the next level. They are the battle's formulas before any totem,
// with the panel's own count of the equipment: the attack is not truncated, the castle-only and
// armour-reduction types add their attack to the hero's, and armour reduction is not shown.

struct EquipmentBase;

namespace HeroFigures {

/// The detail panel's equipment bonuses of one hero.
struct Bonus {
    float AtkHeroes = 0;
    float ArmorPenetrationHeroes = 0;
    float CritHeroes = 0;
};
/// What one item of `type` whose level row is `row` adds on the panel (a type outside 0..34
/// adds nothing).
void CheckDesFollowTypeItem(Bonus& bonus, const EquipmentBase& row, int type);
/// Every item hero h wears, whether or not the hero is in the battle team.
Bonus GetItem(int h);

struct Figures {
    float atkHr = 0;
    float atkSpeed = 0;
    float crit = 0;
    float arp = 0;
    bool hasNext = false;  // false at level 100 and for a locked hero: the next texts hide
    float atkHrNext = 0;
    float critNext = 0;
    float arpNext = 0;
};
/// An owned hero at its level, stars, skill-2 passive (from 3 stars), talents and `bonus`.
Figures SettextInfo(int h, const Bonus& bonus);
/// A locked hero: the level-1 row and the hero factors only.
Figures SettextWhenHeroesLock(int h);

}  // namespace HeroFigures
