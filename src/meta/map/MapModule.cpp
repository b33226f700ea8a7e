#include "meta/map/MapModule.h"

namespace MapModule {
void RegisterScenesAndPrefabs() {}
}  // namespace MapModule
