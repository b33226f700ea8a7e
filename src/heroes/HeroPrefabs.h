#pragma once
// Builders of the hero panels, registered by name from HeroesModule.
namespace HeroPrefabs {
void RegisterTeam();    // "SelectMap/systemBattle"
void RegisterRoster();  // "SelectMap/0"
void RegisterInfo();    // "SelectMap/InfoHeroes", "Effect/EffHero"
void RegisterSkills();  // "SelectMap/UpgradeSkill"
}  // namespace HeroPrefabs
