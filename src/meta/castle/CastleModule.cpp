/*
 * Gathers the registrations of three separate prefab groups into one call, so callers needn't know
 * the individual builders.
 */
#include "meta/castle/CastleModule.h"

#include "meta/castle/CastlePrefabs.h"
#include "meta/talent/TalentPrefabs.h"
#include "meta/totem/TotemPrefabs.h"

namespace CastleModule {
void RegisterPrefabs() {
    CastlePrefabs::RegisterCastlePanel();
    CastlePrefabs::RegisterUpgradeEffects();
    TalentPrefabs::Register();
    TotemPrefabs::Register();
}
}  // namespace CastleModule
