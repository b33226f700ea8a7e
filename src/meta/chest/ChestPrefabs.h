#pragma once
// Builders of the chest and item purchase screens, registered by name from ChestModule.
namespace ChestPrefabs {

/// The chest skeleton shared by both reward views.
inline constexpr const char* kChestSkeleton = "chest";

void RegisterChestPanel();  // "SelectMap/5", "SelectMap/BonusChest", "SelectMap/ItemBonus"
void RegisterGetItem();     // "SelectMap/GetItem", "SelectMap/BonusGetItem", "SelectMap/ItemGet"

}  // namespace ChestPrefabs
