/*
 * Shows the hero of one team slot on its battle card and runs the card's cooldown after a cast.
 * Start picks the hero from typeOfCard, fills the sprites and level, and has the battle controller
 * place the hero. OnclickCard then starts two timers of equal length: CountTime redraws the number
 * and overlay in steps, while CooldownBox locks the tap area and swaps the overlay with the
 * highlight. IsReady reads the same enabled flag that CooldownBox switches.
 */
#include "battle/cards/HeroesCardGamePlay.h"

#include <algorithm>
#include <string>

#include "battle/BattleRules.h"
#include "battle/UIGamePlayController.h"
#include "battle/heroes/HeroFormulas.h"
#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "state/Counter.h"
#include "state/GameManager.h"

void HeroesCardGamePlay::Start() {
    // A typeOfCard outside the team counts as an empty slot, which keeps the array read in range.
    const int h =
        typeOfCard >= 0 && typeOfCard < GameManager::kTeamSlots ? GameManager::allHeroBattle[typeOfCard] : -1;
    if (h < 0 || h >= GameManager::kHeroCount) {
        // An empty slot: no hero, and the card is neither shown nor tappable.
        if (SpriteRenderer* frame = spriteFrame.Get()) frame->gameObject().SetActive(false);
        if (ClickArea* tap = collider.Get()) tap->interactable = false;
        return;
    }
    timeCooldown = static_cast<float>(HeroFormulas::CardCooldown(h, BattleRules::Talent(13)));
    if (SpriteRenderer* own = spriteCard.Get()) own->color = {1, 1, 1, 0};
    if (SpriteRenderer* head = spriteHero.Get()) head->SetSprite(nameIconHr[h]);
    if (SpriteRenderer* frame = spriteFrame.Get())
        frame->SetSprite(nameFrame[HeroFormulas::StarIndex(GameManager::levelStarHero[h])]);
    if (TextMesh* level = textMeshLevel.Get()) level->text = std::to_string(GameManager::levelHero[h]);
    if (UIGamePlayController* ui = UIGamePlay.Get()) ui->InstanceHeroes(h, typeOfCard);
}

bool HeroesCardGamePlay::IsReady() const {
    const ClickArea* c = collider.Get();
    return !c || c->enabled();
}

void HeroesCardGamePlay::OnclickCard() {
    // Drops a countdown still pending, so two chains never lower count together.
    CancelInvoke("CountTime");
    // With a 20 s cooldown count starts at 21 and loses 0.2 per step, reaching 1 after about 100
    // steps, when CooldownBox's wait also ends.
    count = timeCooldown + 1;
    CountTime();
    StartCoroutine(CooldownBox());
    Counter::Add(GameManager::progressMission[3], 1);
}

void HeroesCardGamePlay::CountTime() {
    if (TextMesh* number = textmeshNumber.Get()) number->text = std::to_string(static_cast<int>(count));
    // A card without a cooldown has nothing to count down.
    if (timeCooldown <= 0) {
        if (SpriteRenderer* overlay = Layermask.Get()) overlay->clip = {0, -1, 1, 1};
        return;
    }
    const float step = timeCooldown / 100;
    count -= step;
    if (SpriteRenderer* overlay = Layermask.Get()) overlay->clip = {0, count / timeCooldown - 1, 1, 1};
    if (count > 1)
        Invoke("CountTime", step, [this] { CountTime(); });
    else
        CancelInvoke("CountTime");
}

Routine HeroesCardGamePlay::CooldownBox() {
    if (ClickArea* c = collider.Get()) c->SetEnabled(false);
    if (SpriteRenderer* overlay = Layermask.Get()) overlay->gameObject().SetActive(true);
    if (GameObject* full = Full.Get()) full->SetActive(false);
    co_await WaitSeconds(timeCooldown);
    if (GameObject* full = Full.Get()) full->SetActive(true);
    if (SpriteRenderer* overlay = Layermask.Get()) overlay->gameObject().SetActive(false);
    if (ClickArea* c = collider.Get()) c->SetEnabled(true);
}
