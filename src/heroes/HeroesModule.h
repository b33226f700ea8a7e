#pragma once
// The hero roster, the hero detail and skill panels and the battle team panel.
namespace HeroesModule {
/// Registers this module's resources by name. Safe to call again.
void RegisterPrefabs();
}  // namespace HeroesModule
