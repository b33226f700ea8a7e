/*
 * Turns a tap on a hero's row into that hero's equipment screen, and gives the screen a pointer
 * back to this panel so that the row can be redrawn later.
 */
#include "meta/equipment/SystemItemController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "heroes/HeroPanelKit.h"
#include "meta/equipment/EquipmentRules.h"
#include "meta/equipment/HeroesItemController.h"
#include "meta/equipment/InfoEquipItemController.h"
#include "services/AudioController.h"
#include "services/IndexController.h"

void SystemItemController::Start() {
    OpenBoard();
}

void SystemItemController::OnclickHeroes(GameObject& button) {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    const auto* index = button.GetComponent<IndexController>();
    if (!index) return;
    const int h = index->index;
    // The range test has to come first, since it keeps the levelHero lookup inside the array. A
    // level below 1 marks a hero not owned, whose row does nothing.
    if (h < 0 || h >= GameManager::kHeroCount || GameManager::levelHero[h] < 1) return;
    GameObject* screen = Resources::Instantiate(kInfoEquipItem, HeroPanelKit::Above(gameObject()),
                                                HeroPanelKit::ParentOf(gameObject()));
    if (!screen) return;
    if (auto* c = screen->GetComponent<InfoEquipItemController>()) {
        c->idHr = h;
        c->_SystemItem = this;
    }
}

void SystemItemController::SetHeroesItemCon(int idHr) {
    if (idHr < 0 || idHr >= GameManager::kHeroCount) return;
    // A row that is not set is skipped.
    if (HeroesItemController* row = HeroesItemCon[idHr].Get()) row->SetItemInHeroesBag();
}
