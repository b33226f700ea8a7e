/*
 * Turns one worn item into additions to the GameManager battle statistics. Add looks up the type's
 * multiplier and terms, reads each term's value from the level row through RowValue, and adds the
 * product to the field that Field finds. The totals accumulate from call to call, so
 * ResetStatistics has to run before a team is counted afresh.
 */
#include "battle/loading/EquipmentBonus.h"

#include "data/TableRecords.h"
#include "state/GameManager.h"

namespace EquipmentBonus {

float RowValue(const EquipmentBase& row, Value v) {
    switch (v) {
        case Value::ATK:
            return static_cast<float>(row.attack);
        case Value::DEF:
            return static_cast<float>(row.defense);
        case Value::HP:
            return static_cast<float>(row.addHp);
        case Value::ARP:
            return row.armorpenetration;
        case Value::AVD:
            return row.avoid;
        case Value::CRT:
            return row.critrate;
    }
    return 0;
}

namespace {

/// The field behind a statistic, or nullptr for a hero field of an unknown hero.
float* Field(Stat stat, int hero) {
    // Tested up front so that the hero arrays are not indexed out of range; the castle fields
    // ignore the hero.
    const bool knownHero = hero >= 0 && hero < GameManager::kHeroCount;
    switch (stat) {
        case Stat::DefCastle:
            return &GameManager::DefCastle;
        case Stat::HPCastle:
            return &GameManager::HPCastle;
        case Stat::AtkCastle:
            return &GameManager::AtkCastle;
        case Stat::DodgeCastle:
            return &GameManager::DodgeCastle;
        case Stat::RepelCastle:
            return &GameManager::RepelCastle;
        case Stat::AtkHeroes:
            return knownHero ? &GameManager::AtkHeroes[hero] : nullptr;
        case Stat::CritHeroes:
            return knownHero ? &GameManager::CritHeroes[hero] : nullptr;
        case Stat::DesArmorHeroes:
            return knownHero ? &GameManager::DesArmorHeroes[hero] : nullptr;
        case Stat::ArmorPenetrationHeroes:
            return knownHero ? &GameManager::ArmorPenetrationHeroes[hero] : nullptr;
    }
    return nullptr;
}

}  // namespace

void Add(const EquipmentBase& row, int type, int hero) {
    // The type indexes both tables below, so this test has to come first.
    if (type < 0 || type >= kTypeCount) return;
    const float k = paramFollowItem[type];
    const TypeBonus& bonus = kTypes[type];
    for (int i = 0; i < bonus.count; ++i) {
        const Term& term = bonus.terms[i];
        // A null field skips just its own term. For example, type 9 with attack 100 adds 0.825 *
        // 100 = 82.5 to AtkCastle and to the hero's AtkHeroes; with hero -1 only AtkCastle grows.
        if (float* field = Field(term.stat, hero)) *field += k * RowValue(row, term.value);
    }
}

void ResetStatistics() {
    GameManager::DefCastle = 0;
    GameManager::HPCastle = 0;
    GameManager::DodgeCastle = 0;
    GameManager::AtkCastle = 0;
    GameManager::RepelCastle = 0;
    GameManager::AtkHeroes.fill(0);
    GameManager::CritHeroes.fill(0);
    GameManager::ArmorPenetrationHeroes.fill(0);
    GameManager::DesArmorHeroes.fill(0);
}

}  // namespace EquipmentBonus
