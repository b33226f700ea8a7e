/*
 * Credits one soul stone to a random unlocked hero, then shows it and sends it to the counter. As
 * with item drops, a non-zero typeItemDrop skips the credit and leaves the caller to use SetShow.
 */
#include "battle/SoulHeroDrop.h"

#include <string>

#include "battle/DropLanding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Random.h"
#include "state/Counter.h"
#include "state/GameManager.h"

void SoulHeroDrop::Start() {
    if (typeItemDrop == 0) SetData();
}

void SoulHeroDrop::SetData() {
    // Emptied first, so a repeated call does not list heroes twice.
    listTam.clear();
    for (int i = 0; i < GameManager::kHeroCount; ++i)
        if (GameManager::levelHero[i] > 0) listTam.push_back(i);
    if (listTam.empty()) {
        Log::Once(LogLevel::Warning, "soul stone without hero",
                  "a soul stone dropped but no hero is unlocked; nothing is given");
        Destroy(&gameObject());
        return;
    }
    // Levels 2, 0, 1 give the list 0, 2; the draw picks an index into it, so hero 1 cannot come
    // up.
    const int hero = listTam[static_cast<size_t>(Random::Range(0, static_cast<int>(listTam.size())))];
    // SoulDrop feeds the result panel, while soulStone is counted separately for the same hero.
    Counter::Add(GameManager::SoulDrop[hero], 1);
    Counter::Add(GameManager::soulStone[hero], 1);
    SetShow(hero, 1);
    DropLanding::FlyToCounterLater(*this);
}

void SoulHeroDrop::SetShow(int type, int number) {
    if (type < 0 || type >= GameManager::kHeroCount) return;
    if (SpriteRenderer* s = spriteItem.Get()) s->SetSprite(GameManager::nameIconHr[type]);
    if (TextMesh* t = textMeshNumber.Get()) {
        std::string label = std::to_string(number);
        label.insert(label.begin(), 'x');
        t->text = std::move(label);
    }
}
