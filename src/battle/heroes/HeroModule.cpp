/*
 * Registers the hero resources and hands the battle module its card builder.
 */
#include "battle/heroes/HeroModule.h"

#include "battle/BattleModule.h"
#include "battle/cards/CardPrefab.h"

namespace HeroModule {

void RegisterPrefabs() {
    RegisterHeroPrefabs();
    BattleModule::SetCardBuilder(CardPrefab::Build);
}

}  // namespace HeroModule
