#pragma once
// The shop, the hero packs, the month cards and the video gift panels.
namespace StoreModule {
/// Registers this module's resources by name. Safe to call again.
void RegisterPrefabs();
}  // namespace StoreModule
