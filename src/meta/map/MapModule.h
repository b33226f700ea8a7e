#pragma once
// The world map scene "SelectMap", its stage icons and the Dragon island panel.
namespace MapModule {
/// Registers this module's resources by name. Safe to call again.
void RegisterScenesAndPrefabs();
}  // namespace MapModule
