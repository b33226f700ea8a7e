/*
 * Fills one roster entry from the hero's saved state, at start and on each later checkHeroes call.
 * An index that is no hero leaves the entry untouched, which also protects the table lookups by
 * hero.
 */
#include "heroes/HeroesInfoController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "heroes/HeroContent.h"
#include "heroes/HeroRules.h"
#include "state/GameManager.h"
#include "state/Progress.h"

void HeroesInfoController::Start() {
    checkHeroes();
}

void HeroesInfoController::checkHeroes() {
    const int h = idHr;
    if (!HeroRules::IsHero(h)) return;
    if (HeroRules::InTeam(Progress::Live(), h))
        if (GameObject* mark = battle.Get()) mark->SetActive(true);
    const bool owned = HeroRules::IsOwned(Progress::Live(), h);
    // A locked hero is stored at level 0 or below, but the entry shows it as level 1.
    if (TextMesh* t = textMeshLevel.Get()) t->text = owned ? std::to_string(GameManager::levelHero[h]) : "1";
    for (int i = 0; i < 3; ++i)
        if (SpriteRenderer* icon = spriteSkills[i].Get()) {
            // The icons are hidden for a locked hero, so their sprites are set only once it is
            // owned.
            icon->gameObject().SetActive(owned);
            if (owned) icon->SetSprite(GameManager::nameSpriteSkill[h][i]);
        }
    if (TextMesh* t = textMeshNameHero.Get()) t->text = GameManager::nameHr[h];
    if (SpriteRenderer* f = spriteFrame.Get()) f->SetSprite(HeroContent::HeroFrame(h));
    if (SpriteRenderer* p = spriteHr.Get()) p->SetSprite(GameManager::nameIconHr[h]);
    for (int i = 0; i < 3; ++i)
        if (HeroRules::SkillUnlocked(Progress::Live(), h, i))
            if (GameObject* lock = lockSkills[i].Get()) lock->SetActive(false);
}
