#include "heroes/HeroesModule.h"

#include "heroes/HeroPrefabs.h"

namespace HeroesModule {
void RegisterPrefabs() {
    HeroPrefabs::RegisterTeam();
}
}  // namespace HeroesModule
