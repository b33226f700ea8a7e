#include "meta/castle/CastleModule.h"

namespace CastleModule {
void RegisterPrefabs() {}
}  // namespace CastleModule
