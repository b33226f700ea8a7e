/*
 * Fills one bought item's icon and name from the fields set before Start, then pops the whole
 * object in from a fifth of its size.
 */
#include "meta/chest/ItemGet.h"

#include "engine/core/GameObject.h"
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
    // The type indexes nameWeapon, so one out of range leaves the icon and name as built. A valid
    // one is also written into Item, so that picture and name agree.
    if (type < 0 || type >= GameManager::kItemTypes) return;
    Item.TypeOfItem = type;
    if (TextMesh* m = textMesh.Get()) m->text = GameManager::nameWeapon[static_cast<size_t>(type)];
    if (InfoItemController* i = icon.Get()) i->SetData(Item);
}

void ItemGet::SetBg(int t) {
    if (InfoItemController* i = icon.Get()) i->SetBg(t);
}
