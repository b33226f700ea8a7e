#pragma once
// Builders of the equipment screens, registered by name from EquipmentModule.
#include <string>

#include "engine/core/Math.h"

class GameObject;
class InfoItemController;

namespace EquipmentPrefabs {

/// The item icon's resource name.
inline constexpr const char* kItemIcon = "Item/InfoItem";

/// A new item icon named `name` under `parent` at `localPosition`, scale 1; fill it with
/// SetData. Returns none only if the resource is not registered.
InfoItemController* CreateItemIcon(GameObject* parent, const std::string& name, Vec3 localPosition = {});

void RegisterItemIcon();    // "Item/InfoItem"
void RegisterPanel();       // "SelectMap/4"
void RegisterHeroScreen();  // "SelectMap/InfoEquipItem"
void RegisterBag();         // "SelectMap/BagItem", "SelectMap/BagItemUpgrade"
void RegisterUpgrade();     // "SelectMap/SystemUpgradeItem"

}  // namespace EquipmentPrefabs
