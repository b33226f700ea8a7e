#pragma once
// The passives of heroes 8 and 9 act on the battle rather than on the hero: hero 8 ("Regain
// more energy") raises every MP gain, hero 9 ("Increase armor of castle") the castle's defence.
// Both read the hero's skill-2 row and count only while the hero is in the battle team with
// 3 stars or more.
#include <optional>

#include "data/TableRecords.h"

namespace HeroPassives {

inline constexpr int kEnergyHero = 7;       // "Eilfyra"
inline constexpr int kCastleArmorHero = 8;  // "Eladrin"

/// The skill-2 row of `hero` when it has 3 stars or more; empty otherwise or without a row.
std::optional<SkillBasics> SkillTwoRow(int hero);
/// True when `hero` holds a slot of the battle team.
bool InTeam(int hero);

/// Percent added to every MP gain by hero 8, 0 when it is not in the team or below 3 stars.
float EnergyPercent();
/// Percent added to the castle's defence by hero 9, likewise.
float CastleDefencePercent();

/// An MP gain after hero 8's passive.
int MPGain(int number);
/// The castle's defence after hero 9's passive.
int CastleDefence(int def);

}  // namespace HeroPassives
