/*
 * Registers the battle's scenes and prefabs and carries the chosen options into the game's state.
 * Validate only reads the options and returns a message, or an empty string if they are fine;
 * Apply copies them into GameManager and gAutoplay without checking, so Validate belongs first.
 * The card builder and tutorial hook are kept here for other code to fetch, and setting one
 * replaces the previous one.
 */
#include "battle/BattleModule.h"

#include <algorithm>
#include <set>
#include <string>

#include "battle/BattleTags.h"
#include "battle/prefabs/BattlePrefabs.h"
#include "state/GameManager.h"

namespace {
bool gAutoplay = false;
BattleModule::CardBuilder gCardBuilder;
BattleModule::TutorialHook gTutorialHook;
}  // namespace

namespace BattleModule {

void RegisterScenesAndPrefabs() {
    // Registering again replaces the builders with the same ones (tests clear the registry).
    BattleTags::Register();
    BattlePrefabs::RegisterPanels();
    BattlePrefabs::RegisterDrops();
    BattlePrefabs::RegisterTexts();
    BattlePrefabs::RegisterEffects();
    BattlePrefabs::RegisterEnemies();
    BattlePrefabs::RegisterCastle();
    BattlePrefabs::RegisterScene();
}

std::string Validate(const BattleOptions& o) {
    // The limit depends on the mode: stage 100 is fine for a normal battle but refused with
    // dragon, whose steps end at 99. A stage of -1 means not given and passes; anything lower is
    // an error.
    if (o.stage >= 0) {
        if (o.dragon && o.stage > 99)
            return "--stage with --dragon must be a ladder step 0 to 99, got " + std::to_string(o.stage);
        if (!o.dragon && o.stage > GameManager::kGoblinMineStage)
            return "--stage must be 0 to 119 (or 120 for the goblin mine), got " + std::to_string(o.stage);
    } else if (o.stage < -1) {
        return "--stage must not be negative, got " + std::to_string(o.stage);
    }
    if (o.teamGiven) {
        if (o.team.size() > static_cast<size_t>(GameManager::kTeamSlots))
            return "--team takes at most 4 heroes, got " + std::to_string(o.team.size());
        std::set<int> seen;
        for (int h : o.team) {
            if (h < -1 || h >= GameManager::kHeroCount)
                return "--team takes hero indices 0 to 10 (or -1 for an empty slot), got " +
                       std::to_string(h);
            // insert reports false in second when the hero is already in the set. Empty slots skip
            // the test, so 3,-1,-1 is fine while 3,3 is refused.
            if (h >= 0 && !seen.insert(h).second) return "--team names hero " + std::to_string(h) + " twice";
        }
    }
    return {};
}

void Apply(const BattleOptions& o) {
    if (o.stage >= 0) GameManager::stage = o.stage;
    // Written on every call, so a dragon flag left from an earlier battle is cleared, whereas
    // stage and team keep their old values when not given.
    GameManager::isDragon = o.dragon;
    if (o.teamGiven) {
        // Clearing first makes a short team leave the rest empty: 2,5 becomes 2,5,-1,-1 and no
        // hero of the previous team remains.
        GameManager::allHeroBattle.fill(-1);
        for (size_t i = 0; i < o.team.size() && i < GameManager::allHeroBattle.size(); ++i)
            GameManager::allHeroBattle[i] = o.team[i];
    }
    gAutoplay = o.autoplay;
}

bool Autoplay() {
    return gAutoplay;
}

void SetCardBuilder(CardBuilder builder) {
    gCardBuilder = std::move(builder);
}
const CardBuilder& GetCardBuilder() {
    return gCardBuilder;
}

void SetTutorialHook(TutorialHook hook) {
    gTutorialHook = std::move(hook);
}
const TutorialHook& GetTutorialHook() {
    return gTutorialHook;
}

}  // namespace BattleModule
