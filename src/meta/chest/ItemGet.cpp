#include "meta/chest/ItemGet.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "state/GameManager.h"

namespace {
constexpr float kPopIn = 0.2f;
}

void ItemGet::Start() {
    SetItemBonus();
    transform().localScale = {0.2f, 0.2f, 1};
    Tweens::Scale(transform(), 1.0f, kPopIn).SetEase(Ease::OutBack);
}

void ItemGet::SetItemBonus() {
    if (type < 0 || type >= GameManager::kItemTypes) return;
    const size_t t = static_cast<size_t>(type);
    if (TextMesh* m = textMesh.Get()) m->text = GameManager::nameWeapon[t];
    if (SpriteRenderer* s = spriteItem.Get()) s->SetSprite(nameSpriteWeapon[t]);
    SetBg(type);
}

void ItemGet::SetBg(int t) {
    SpriteRenderer* bg = spriteBG.Get();
    if (!bg) return;
    const char* key = t <= 10   ? "equipmentbg1"
                      : t <= 18 ? "equipmentbg2"
                      : t <= 26 ? "equipmentbg3"
                                : "equipmentbg4";
    bg->SetSprite(key);
}
