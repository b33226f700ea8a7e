#pragma once
// The castle, talent and totem panels of the world map.
namespace CastleModule {
/// Registers this module's resources by name. Safe to call again.
void RegisterPrefabs();
}  // namespace CastleModule
