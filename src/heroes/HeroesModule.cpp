/*
 * Registers all the hero panel builders through one call, one group after another.
 */
#include "heroes/HeroesModule.h"

#include "heroes/HeroPrefabs.h"

namespace HeroesModule {
void RegisterPrefabs() {
    HeroPrefabs::RegisterTeam();
    HeroPrefabs::RegisterRoster();
    HeroPrefabs::RegisterInfo();
    HeroPrefabs::RegisterSkills();
}
}  // namespace HeroesModule
