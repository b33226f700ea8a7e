/*
 * Runs the loading screen between scenes: it moves a bar in timed steps, then loads the scene that
 * typeOfLoading selects. On the way to a battle it also walks the team's slots, each hero's worn
 * items and their level rows, and sums the bonuses into the GameManager statistics.
 */
#include "battle/loading/LoadingController.h"

#include <optional>

#include "battle/loading/EquipmentBonus.h"
#include "data/ReadDataController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "state/DataController.h"
#include "state/GameManager.h"

// Returns null for an unknown type, in which case EndLoading finishes without loading a scene.
const char* LoadingController::NextScene(int type) {
    if (type == kToGamePlay) return "GamePlay";
    if (type == kToSelectMap) return "SelectMap";
    return nullptr;
}

void LoadingController::Start() {
    // A battle left at x2 or while paused must not carry its speed into the next scene.
    Time::timeScale = 1;
    // Bonuses are added onto the existing totals, so without this reset before GetItem the last
    // battle's equipment would count again.
    EquipmentBonus::ResetStatistics();
    a = 1.665f;
    StartCoroutine(EndLoading());
    if (typeOfLoading == kToGamePlay) GetItem();
}

void LoadingController::GetItem() {
    for (int slot = 0; slot < GameManager::kTeamSlots; ++slot) {
        const int h = GameManager::allHeroBattle[slot];
        // -1 marks an empty team slot, and likewise an empty equipment slot below.
        if (h == -1) continue;
        const ::HeroesBag* bag = DataController::GetListBagByIDHero(h);
        if (!bag) {
            Log::Debug("Loading: hero {} of the battle team has no equipment slots", h);
            continue;
        }
        heroesBag = *bag;
        for (int i = 0; i < ::HeroesBag::kSlotCount; ++i) {
            const int id = heroesBag.Slot(i);
            if (id == -1) continue;
            const ItemController* owned = DataController::GetListItemBagByID(id);
            if (!owned) {
                Log::Warn("Loading: hero {} wears item {}, which is not in the bag", h, id);
                continue;
            }
            item = *owned;
            SetItemBag(item.LevelItem, item.TypeOfItem, h);
        }
    }
}

void LoadingController::SetItemBag(int level, int typeItem, int idHero) {
    const std::optional<EquipmentBase> row = ReadDataController::Service().GetEquipmentBaseAtLevel(level);
    if (!row) {
        // Without its row the item adds nothing; the previous item's row must not count twice.
        Log::Warn("Loading: no equipment row for level {}", level);
        return;
    }
    equipBasic = *row;
    CheckDesFollowTypeItem(typeItem, idHero);
}

void LoadingController::CheckDesFollowTypeItem(int type, int idHr) {
    EquipmentBonus::Add(equipBasic, type, idHr);
}

Routine LoadingController::EndLoading() {
    co_await WaitSeconds(kBarStepSeconds);
    for (int i = 0; i < kBarSteps; ++i) {
        // With a = 1.665 the clip shifts by 0.01665 per step; a missing bar skips the drawing but
        // not the waits.
        if (SpriteRenderer* bar = clipBar.Get()) bar->clip = {bar->clip.x + a / 100, 0, 1, 1};
        // The last move needs no step wait, because the closing wait follows directly.
        if (i < kBarSteps - 1) co_await WaitSeconds(kBarStepSeconds);
    }
    co_await WaitSeconds(kLastWaitSeconds);
    if (const char* next = NextScene(typeOfLoading)) SceneManager::LoadScene(next);
}
