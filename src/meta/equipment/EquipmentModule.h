#pragma once
// The equipment panel, a hero's equipment screen, the bag and the item upgrade.
namespace EquipmentModule {
/// Registers this module's resources by name. Safe to call again.
void RegisterPrefabs();
}  // namespace EquipmentModule
