#pragma once
// Chests, the item purchase, missions and the daily sign-in.
namespace ChestModule {
/// Registers this module's resources by name. Safe to call again.
void RegisterPrefabs();
}  // namespace ChestModule
