/*
 * Gathers the registrations of all equipment screens in one call, which has to come before a
 * screen is created by name.
 */
#include "meta/equipment/EquipmentModule.h"

#include "meta/equipment/EquipmentPrefabs.h"

namespace EquipmentModule {
void RegisterPrefabs() {
    EquipmentPrefabs::RegisterItemIcon();
    EquipmentPrefabs::RegisterPanel();
    EquipmentPrefabs::RegisterHeroScreen();
    EquipmentPrefabs::RegisterBag();
    EquipmentPrefabs::RegisterUpgrade();
}
}  // namespace EquipmentModule
