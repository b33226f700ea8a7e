#pragma once
// What one worn item adds to the battle statistics of GameManager, by equipment type. Every
// type shares the same EquipmentBase row per item level; the type decides which of the row's
// values count, on which statistic, and with which multiplier.
#include <array>
#include <cstdint>

struct EquipmentBase;

namespace EquipmentBonus {

/// The battle statistics an item can raise (the GameManager fields of the same names).
enum class Stat : uint8_t {
    DefCastle,
    HPCastle,
    AtkCastle,
    DodgeCastle,
    RepelCastle,
    AtkHeroes,
    CritHeroes,
    DesArmorHeroes,
    ArmorPenetrationHeroes,
};
/// The row value a bonus is taken from.
enum class Value : uint8_t { ATK, DEF, HP, ARP, AVD, CRT };

/// The row's value `v` (attack, defence and HP as floats).
float RowValue(const EquipmentBase& row, Value v);

struct Term {
    Stat stat;
    Value value;
};
/// Up to three terms per type; `count` of them are used.
struct TypeBonus {
    uint8_t count;
    std::array<Term, 3> terms;
};

inline constexpr int kTypeCount = 35;

/// One multiplier per equipment type 0..34.
inline constexpr std::array<float, kTypeCount> paramFollowItem{
    0.825f, 1.155f, 1.65f, 0.495f, 1.65f, 2.475f, 1.65f, 1.65f, 1.65f, 0.825f, 0.825f, 0.65f,
    0.65f,  0.65f,  1.3f,  1.3f,   0.65f, 1.3f,   0.65f, 1.0f,  1.0f,  1.0f,   1.0f,   0.75f,
    1.0f,   0.65f,  0.65f, 0.65f,  0.65f, 0.65f,  0.65f, 0.65f, 0.65f, 0.65f,  0.65f};

/// What each type adds, in type order. The repel chance of 21, 29 and 34 reads the row's armour
/// penetration; the row's attack speed is never used.
inline constexpr std::array<TypeBonus, kTypeCount> kTypes{{
    {2, {{{Stat::DefCastle, Value::DEF}, {Stat::HPCastle, Value::HP}}}},                 // 0
    {2, {{{Stat::AtkHeroes, Value::ATK}, {Stat::DesArmorHeroes, Value::DEF}}}},          // 1
    {2, {{{Stat::HPCastle, Value::HP}, {Stat::AtkHeroes, Value::ATK}}}},                 // 2
    {1, {{{Stat::AtkHeroes, Value::ATK}}}},                                              // 3
    {1, {{{Stat::AtkHeroes, Value::ATK}}}},                                              // 4
    {1, {{{Stat::AtkHeroes, Value::ATK}}}},                                              // 5
    {1, {{{Stat::AtkHeroes, Value::ATK}}}},                                              // 6
    {1, {{{Stat::DefCastle, Value::DEF}}}},                                              // 7
    {1, {{{Stat::AtkHeroes, Value::ATK}}}},                                              // 8
    {2, {{{Stat::AtkCastle, Value::ATK}, {Stat::AtkHeroes, Value::ATK}}}},               // 9
    {2, {{{Stat::AtkHeroes, Value::ATK}, {Stat::ArmorPenetrationHeroes, Value::ARP}}}},  // 10
    {2, {{{Stat::HPCastle, Value::HP}, {Stat::AtkCastle, Value::ATK}}}},                 // 11
    {3,
     {{{Stat::AtkHeroes, Value::ATK},
       {Stat::ArmorPenetrationHeroes, Value::ARP},
       {Stat::DesArmorHeroes, Value::DEF}}}},                                            // 12
    {2, {{{Stat::HPCastle, Value::HP}, {Stat::DodgeCastle, Value::AVD}}}},               // 13
    {1, {{{Stat::HPCastle, Value::HP}}}},                                                // 14
    {1, {{{Stat::DefCastle, Value::DEF}}}},                                              // 15
    {2, {{{Stat::AtkHeroes, Value::ATK}, {Stat::CritHeroes, Value::CRT}}}},              // 16
    {1, {{{Stat::DefCastle, Value::DEF}}}},                                              // 17
    {2, {{{Stat::AtkHeroes, Value::ATK}, {Stat::ArmorPenetrationHeroes, Value::ARP}}}},  // 18
    {1, {{{Stat::AtkHeroes, Value::ATK}}}},                                              // 19
    {1, {{{Stat::HPCastle, Value::HP}}}},                                                // 20
    {1, {{{Stat::RepelCastle, Value::ARP}}}},                                            // 21
    {1, {{{Stat::DesArmorHeroes, Value::DEF}}}},                                         // 22
    {1, {{{Stat::CritHeroes, Value::CRT}}}},                                             // 23
    {1, {{{Stat::DefCastle, Value::DEF}}}},                                              // 24
    {2, {{{Stat::AtkCastle, Value::ATK}, {Stat::AtkHeroes, Value::ATK}}}},               // 25
    {1, {{{Stat::ArmorPenetrationHeroes, Value::ARP}}}},                                 // 26
    {1, {{{Stat::ArmorPenetrationHeroes, Value::ARP}}}},                                 // 27
    {1, {{{Stat::AtkHeroes, Value::ATK}}}},                                              // 28
    {1, {{{Stat::RepelCastle, Value::ARP}}}},                                            // 29
    {1, {{{Stat::HPCastle, Value::HP}}}},                                                // 30
    {1, {{{Stat::ArmorPenetrationHeroes, Value::ARP}}}},                                 // 31
    {1, {{{Stat::CritHeroes, Value::CRT}}}},                                             // 32
    {1, {{{Stat::DefCastle, Value::DEF}}}},                                              // 33
    {1, {{{Stat::RepelCastle, Value::ARP}}}},                                            // 34
}};

/// Adds the bonuses of one item of `type` whose level row is `row`, worn by hero `hero`
/// (0..10), to the GameManager battle statistics, in float. A type outside 0..34 adds nothing;
/// for a hero index outside 0..10 only the castle statistics count.
void Add(const EquipmentBase& row, int type, int hero);

/// Every battle statistic back to 0.
void ResetStatistics();

}  // namespace EquipmentBonus
