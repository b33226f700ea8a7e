#include "services/store/StoreModule.h"

namespace StoreModule {
void RegisterPrefabs() {}
}  // namespace StoreModule
