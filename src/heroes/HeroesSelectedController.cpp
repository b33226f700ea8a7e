/*
 * Copies a hero's head, frame and level into one team slot's display. An index that is no hero
 * leaves the previous content standing, and display parts that are not set are skipped.
 */
#include "heroes/HeroesSelectedController.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "heroes/HeroContent.h"
#include "state/GameManager.h"

void HeroesSelectedController::SetHeroesSelected(int idHero) {
    if (!HeroRules::IsHero(idHero)) return;
    if (SpriteRenderer* s = spriteHero.Get()) s->SetSprite(GameManager::nameIconHr[idHero]);
    if (SpriteRenderer* f = spriteFrame.Get()) f->SetSprite(HeroContent::HeroFrame(idHero));
    if (TextMesh* t = textMeshlevel.Get()) t->text = std::to_string(GameManager::levelHero[idHero]);
}
