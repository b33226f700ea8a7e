#include "meta/equipment/EquipmentModule.h"

namespace EquipmentModule {
void RegisterPrefabs() {}
}  // namespace EquipmentModule
