#include "heroes/SystemHeroesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/ui/UiPanel.h"
#include "heroes/HeroPanelKit.h"
#include "heroes/HeroesInfoController.h"
#include "heroes/HeroesTutorial.h"
#include "heroes/InfoHeroesController.h"
#include "services/AudioController.h"
#include "services/IndexController.h"

void SystemHeroesController::Start() {
    if (GameObject* b = board.Get()) {
        Ref<SystemHeroesController> self(this);
        UiPanel::Open(*b).OnComplete([self] {
            if (self) self->SetTutorial();
        });
    }
}

void SystemHeroesController::SetTutorial() {
    if (GameManager::Tutorial != 4 && GameManager::Tutorial != 5) return;
    if (HeroesInfoController* entry = boardHero[0].Get())
        _tutorial = HeroesTutorial::CreateHand(gameObject(), entry->transform().position(), 0, gameObject());
}

void SystemHeroesController::OnclickHeroes(GameObject& item) {
    AudioController::Play(&AudioController::SoundButtonAll);
    const auto* index = item.GetComponent<IndexController>();
    if (index) checkHeroes(index->index);
}

void SystemHeroesController::checkHeroes(int idHr) {
    if (idHr < 0 || idHr >= GameManager::kHeroCount) return;
    GameObject* info = Resources::Instantiate(kInfoHeroes, HeroPanelKit::Above(gameObject()),
                                              HeroPanelKit::ParentOf(gameObject()));
    if (info)
        if (auto* c = info->GetComponent<InfoHeroesController>()) {
            c->idHr = idHr;
            c->systemHero = this;
        }
    if (GameObject* hand = _tutorial.Get()) Destroy(hand);
}

void SystemHeroesController::SetHeroAgain(int idH) {
    if (idH < 0 || idH >= GameManager::kHeroCount) return;
    if (HeroesInfoController* entry = boardHero[idH].Get()) entry->checkHeroes();
}

void SystemHeroesController::OnclickClose() {
    if (closing_) return;
    closing_ = true;
    AudioController::Play(&AudioController::SoundButtonAll);
    if (_tutorial) {
        Destroy(&gameObject());
        return;
    }
    if (GameObject* b = board.Get())
        UiPanel::Close(gameObject(), *b, btnclose.Get());
    else
        Destroy(&gameObject());
}

void SystemHeroesController::TutorialClose() {
    if (ClickArea* close = btnclose.Get())
        _tutorial = HeroesTutorial::CreateHand(gameObject(), close->transform().position(), 1, gameObject());
}
