/*
 * Registers the store's panels by handing over to StorePrefabs.
 */
#include "services/store/StoreModule.h"

#include "services/store/StorePrefabs.h"

namespace StoreModule {
void RegisterPrefabs() {
    StorePrefabs::Register();
}
}  // namespace StoreModule
