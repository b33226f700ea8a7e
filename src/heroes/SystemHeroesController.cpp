/*
 * Runs the hero roster: a tap on an entry opens that hero's detail panel, which gets a reference
 * back to the roster so it can have a single entry redrawn. The tutorial's hand is shared state,
 * as its presence also decides how the roster closes.
 */
#include "heroes/SystemHeroesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "heroes/HeroPanelKit.h"
#include "heroes/HeroesInfoController.h"
#include "heroes/InfoHeroesController.h"
#include "services/AudioController.h"
#include "services/IndexController.h"

void SystemHeroesController::Start() {
    OpenBoard([self = Ref<SystemHeroesController>(this)] {
        if (self) self->SetTutorial();
    });
}

void SystemHeroesController::SetTutorial() {
    if (GameManager::Tutorial != 4 && GameManager::Tutorial != 5) return;
    if (HeroesInfoController* entry = boardHero[0].Get())
        _tutorial = PlaceTutorialHand(&gameObject(), entry->transform().position(), 0, *this);
}

void SystemHeroesController::OnclickHeroes(GameObject& item) {
    AudioController::Play(&AudioController::SoundButtonAll);
    const auto* index = item.GetComponent<IndexController>();
    if (index) checkHeroes(index->index);
}

// The detail panel is built without a hero, so the number and the roster reference are set
// straight after it is created. An invalid number opens nothing.
void SystemHeroesController::checkHeroes(int idHr) {
    if (idHr < 0 || idHr >= GameManager::kHeroCount) return;
    GameObject* info = Resources::Instantiate(kInfoHeroes, HeroPanelKit::Above(gameObject()),
                                              HeroPanelKit::ParentOf(gameObject()));
    if (info)
        if (auto* c = info->GetComponent<InfoHeroesController>()) {
            c->idHr = idHr;
            c->systemHero = this;
        }
    // The hand has done its job once a hero is opened.
    if (GameObject* hand = _tutorial.Get()) Destroy(hand);
}

// Redraws only this hero's entry; a number out of range or a missing entry is ignored.
void SystemHeroesController::SetHeroAgain(int idH) {
    if (idH < 0 || idH >= GameManager::kHeroCount) return;
    if (HeroesInfoController* entry = boardHero[idH].Get()) entry->checkHeroes();
}

void SystemHeroesController::OnclickClose() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    // With the tutorial's hand on it the roster goes at once.
    if (_tutorial)
        CloseNow();
    else
        CloseBoard();
}

// Points the hand at the close button. While it is there, OnclickClose skips the closing
// animation.
void SystemHeroesController::TutorialClose() {
    if (GameObject* close = btnclose.Get())
        _tutorial = PlaceTutorialHand(&gameObject(), close->transform().position(), 1, *this);
}
