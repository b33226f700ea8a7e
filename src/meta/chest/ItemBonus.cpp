/*
 * Turns one granted reward into sprites and a text. Start relies on `reward` being set already: it
 * copies the reward into the fields, picks the pictures and then lets the icon pop in from a fifth
 * of its size. Each ref may be empty and is then skipped.
 */
#include "meta/chest/ItemBonus.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"

namespace {
// Where the tier's coins sit behind a hero's head: a small badge at the lower right.
constexpr Vec3 kHeroBadgeAt{0.36f, -0.22f, -0.02f};
constexpr float kHeroBadgeScale = 0.55f;
constexpr float kPopIn = 0.2f;
}  // namespace

void ItemBonus::Start() {
    SetItemBonus();
    transform().localScale = {0.2f, 0.2f, 1};
    Tweens::Scale(transform(), 1.0f, kPopIn).SetEase(Ease::OutBack);
}

void ItemBonus::SetItemBonus() {
    type = reward.type;
    color = reward.color;
    idHr = reward.idHr;
    // The tier indexes tables of three sprites, so it is clamped to them: -1 gives 0 and 5 gives
    // 2.
    const size_t c = static_cast<size_t>(std::clamp(color, 0, 2));
    if (SpriteRenderer* f = spriteFrame.Get()) f->SetSprite(nameSpriteFrame[c]);
    SpriteRenderer* bg = spriteBG.Get();
    SpriteRenderer* icon = spriteIcon.Get();
    if (type == ChestRules::kTypeDiamond) {
        if (bg) bg->SetSprite(nameSpriteDiamond[c]);
        if (icon) icon->gameObject().SetActive(false);
    } else if (type == ChestRules::kTypeHero && idHr >= 0 && idHr < GameManager::kHeroCount) {
        // The head takes the main place, so the coins shrink to a badge at its corner. A hero id
        // outside the table never gets here; it falls to the last branch and shows plain coins.
        if (bg) {
            bg->SetSprite(nameSpriteCoin[c]);
            bg->transform().localPosition = kHeroBadgeAt;
            bg->transform().localScale = {kHeroBadgeScale, kHeroBadgeScale, 1};
        }
        if (icon) {
            icon->gameObject().SetActive(true);
            icon->SetSprite(nameSpriteHero[static_cast<size_t>(idHr)]);
        }
    } else {
        if (bg) bg->SetSprite(nameSpriteCoin[c]);
        if (icon) icon->gameObject().SetActive(false);
    }
    if (TextMesh* t = textMesh.Get()) t->text = ChestRules::RewardText(reward);
}
