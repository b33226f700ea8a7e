#pragma once
// Builders of the chest and item purchase screens, registered by name from ChestModule.
namespace ChestPrefabs {

/// The chest skeleton shared by both reward views.
inline constexpr const char* kChestSkeleton = "chest";
/// Its size in the views: drawn smaller so the flying lid stays inside the board and the chest
/// clears the first row of rewards.
inline constexpr float kChestScale = 0.8f;

void RegisterChestPanel();  // "SelectMap/5", "SelectMap/BonusChest", "SelectMap/ItemBonus"
void RegisterGetItem();     // "SelectMap/GetItem", "SelectMap/BonusGetItem", "SelectMap/ItemGet"

}  // namespace ChestPrefabs
