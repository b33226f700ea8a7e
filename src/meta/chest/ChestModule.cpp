#include "meta/chest/ChestModule.h"

#include "meta/chest/ChestPrefabs.h"
#include "meta/mission/MissionPrefabs.h"
#include "meta/signin/SignInPrefabs.h"

namespace ChestModule {
void RegisterPrefabs() {
    ChestPrefabs::RegisterChestPanel();
    ChestPrefabs::RegisterGetItem();
    MissionPrefabs::Register();
    SignInPrefabs::Register();
}
}  // namespace ChestModule
