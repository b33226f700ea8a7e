/*
 * Computes the attack, speed, armour penetration and crit figures of a hero. GetItem sums the worn
 * equipment into a Bonus through CheckDesFollowTypeItem, and SettextInfo adds that to the base
 * values and talents. Locked heroes take a shorter path with neither.
 */
#include "heroes/HeroFigures.h"

#include <cmath>
#include <optional>

#include "battle/BattleRules.h"
#include "battle/heroes/HeroFormulas.h"
#include "battle/heroes/HeroPassives.h"
#include "battle/loading/EquipmentBonus.h"
#include "data/ReadDataController.h"
#include "engine/core/Log.h"
#include "heroes/HeroRules.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/Progress.h"

namespace HeroFigures {

void CheckDesFollowTypeItem(Bonus& bonus, const EquipmentBase& row, int type) {
    // Guards the table index below; an unknown type adds nothing.
    if (type < 0 || type >= EquipmentBonus::kTypeCount) return;
    const float k = EquipmentBonus::paramFollowItem[type];
    const float ATK = static_cast<float>(row.attack);
    switch (type) {
        case 26:
        case 27:
        case 31:
            bonus.ArmorPenetrationHeroes += k * row.armorpenetration;
            break;
        case 23:
        case 32:
            bonus.CritHeroes += k * row.critrate;
            break;
        case 10:
        case 12:
        case 18:
            bonus.AtkHeroes += k * ATK;
            bonus.ArmorPenetrationHeroes += k * row.armorpenetration;
            break;
        case 16:
            bonus.AtkHeroes += k * ATK;
            bonus.CritHeroes += k * row.critrate;
            break;
        // Types not listed above raise attack alone.
        default:
            bonus.AtkHeroes += k * ATK;
            break;
    }
}

// Adds up all slots. An empty slot (-1) is skipped silently, while a missing item or row is logged
// and skipped, so one bad entry does not lose the rest.
Bonus GetItem(int h) {
    Bonus bonus;
    const ::HeroesBag* bag = DataController::GetListBagByIDHero(h);
    if (!bag) return bonus;
    for (int i = 0; i < ::HeroesBag::kSlotCount; ++i) {
        const int id = bag->Slot(i);
        if (id == -1) continue;
        const ItemController* item = DataController::GetListItemBagByID(id);
        if (!item) {
            Log::Warn("Heroes: hero {} wears item {}, which is not in the bag", h, id);
            continue;
        }
        // The item's level picks the row; its type only decides which columns count and by what
        // factor.
        const std::optional<EquipmentBase> row =
            ReadDataController::Service().GetEquipmentBaseAtLevel(item->LevelItem);
        if (!row) {
            Log::Warn("Heroes: no equipment row for level {}", item->LevelItem);
            continue;
        }
        CheckDesFollowTypeItem(bonus, *row, item->TypeOfItem);
    }
    return bonus;
}

namespace {
// A missing level yields a default row and a warning, so callers need no check of their own.
HeroBasics RowAt(int level) {
    if (std::optional<HeroBasics> row = ReadDataController::Service().GetHeroBasicsAtLevel(level))
        return *row;
    Log::Warn("Heroes: no hero row for level {}", level);
    return {};
}
}  // namespace

Figures SettextInfo(int h, const Bonus& bonus) {
    using namespace HeroFormulas;
    Figures f;
    // Must come before the per-hero arrays are indexed with h.
    if (!HeroRules::IsHero(h)) return f;
    const int level = GameManager::levelHero[h];
    const int s = HeroRules::Stars(Progress::Live(), h);
    const Passive p = PassiveOf(h, HeroPassives::SkillTwoRow(h));
    const HeroBasics HB = RowAt(level);
    const float T8 = static_cast<float>(BattleRules::Talent(8));
    const float base = BaseAttack(h, s, HB, p);
    // The talent is a percentage of the base only, not of equipment: base 200, bonus 50 and talent
    // 10 give 50 + 200 + 20 = 270. The talents for penetration and crit below are added flat.
    f.atkHr = bonus.AtkHeroes + base + base * T8 / 100;
    f.atkSpeed = AttackInterval(h, p, BattleRules::Talent(11));
    f.arp = bonus.ArmorPenetrationHeroes + BaseArmorPenetration(h, s, HB, p) +
            static_cast<float>(BattleRules::Talent(10));
    f.crit = bonus.CritHeroes + BaseCritRate(h, s, HB, p) + static_cast<float>(BattleRules::Talent(9));
    // At the top level there is no next row to read, so the figures return without the next-level
    // part.
    if (level >= HeroRules::kMaxLevel) return f;
    const HeroBasics HN = RowAt(level + 1);
    f.hasNext = true;
    // The next-level values are gains, not totals: the difference of two rows times the passive's
    // and the hero's factors. Only attack also gets its talent percentage.
    f.atkHrNext = p.fa * paramAtkFollowHeroes[h] * static_cast<float>(HN.attack - HB.attack);
    f.atkHrNext = f.atkHrNext + f.atkHrNext * T8 / 100;
    f.arpNext = p.fp * (HN.armorpenetration - HB.armorpenetration) * paramArpFollowHeroes[h];
    f.critNext = p.fc * (HN.critrate - HB.critrate) * paramCritFollowHeroes[h];
    return f;
}

// Uses the level 1 row and the hero's own factors alone, leaving out stars, passives, talents and
// equipment. The next-level fields stay at their defaults.
Figures SettextWhenHeroesLock(int h) {
    using namespace HeroFormulas;
    Figures f;
    if (!HeroRules::IsHero(h)) return f;
    const HeroBasics HB = RowAt(1);
    f.atkHr = paramAtkFollowHeroes[h] * static_cast<float>(HB.attack);
    f.atkSpeed = SpeedHero[h];
    f.arp = HB.armorpenetration * paramArpFollowHeroes[h];
    f.crit = HB.critrate * paramCritFollowHeroes[h];
    return f;
}

}  // namespace HeroFigures
