/*
 * Draws one hero card from the live progress when it starts and whenever checkHeroes is called
 * again; lock and tap area are set both ways, so a repeat call follows a hero that has since been
 * unlocked.
 */
#include "heroes/HeroesCardController.h"

#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "heroes/HeroContent.h"
#include "heroes/HeroRules.h"
#include "state/Progress.h"

void HeroesCardController::Start() {
    checkHeroes();
}

void HeroesCardController::checkHeroes() {
    const int h = idCard;
    if (SpriteRenderer* f = spriteFrame.Get()) f->SetSprite(HeroContent::CardFrame(h));
    const bool owned = HeroRules::IsOwned(Progress::Live(), h);
    if (ClickArea* box = boxHero.Get()) box->SetEnabled(owned);
    if (GameObject* lock = imgLock.Get()) lock->SetActive(!owned);
    // Stars() is at least 1, so a locked hero's card still shows one lit star.
    const int s = HeroRules::Stars(Progress::Live(), h);
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (SpriteRenderer* star = stars[i].Get())
            star->SetSprite(i < s ? HeroContent::kStarOn : HeroContent::kStarOff);
}
