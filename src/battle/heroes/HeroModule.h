#pragma once
// The heroes' face to the program: the eleven "HeroesGamePlay/N" resources with their projectiles
// and effects, "ItemOnHead", "Effect/EffThunder", and the hero cards of the battle HUD.
namespace HeroModule {

/// Registers every hero resource and installs the card builder of the battle scene. Idempotent.
void RegisterPrefabs();

/// The resources alone (RegisterPrefabs calls it).
void RegisterHeroPrefabs();

}  // namespace HeroModule
