#include "meta/chest/ChestModule.h"

namespace ChestModule {
void RegisterPrefabs() {}
}  // namespace ChestModule
