#include "heroes/HeroesModule.h"

namespace HeroesModule {
void RegisterPrefabs() {}
}  // namespace HeroesModule
