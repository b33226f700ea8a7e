/*
 * Fills one item icon from an item record and decides what a tap on it does. SetData copies the
 * record into Items, and that copy is what a tap later hands to the owning screen or to the tick
 * logic. typeClick has to be set before SetData, which reads it to decide whether the tick may
 * show, while _Info is read only at the tap.
 */
#include "meta/equipment/InfoItemController.h"

#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "meta/equipment/InfoEquipItemController.h"
#include "meta/equipment/SystemBagItemController.h"
#include "state/Progress.h"

void InfoItemController::SetData(const ItemController& item) {
    Items = item;
    const int type = item.TypeOfItem;
    // A type outside the sprite table leaves the previous picture in place; SetBg still receives
    // that type.
    if (SpriteRenderer* s = spriteItem.Get())
        if (type >= 0 && type < static_cast<int>(nameSpriteWeapon.size()))
            s->SetSprite(nameSpriteWeapon[static_cast<size_t>(type)]);
    SetBg(type);
    const EquipmentRules::Stars stars = EquipmentRules::StarsOf(item.LevelItem);
    for (int i = 0; i < static_cast<int>(star.size()); ++i) {
        SpriteRenderer* s = star[i].Get();
        if (!s) continue;
        const bool shown = i < stars.count;
        s->gameObject().SetActive(shown);
        if (!shown) continue;
        // Three stars get x offsets of -0.17, 0 and 0.17; two get -0.085 and 0.085.
        s->SetSprite(stars.sprite);
        // The shown stars sit centred under the picture.
        s->transform().localPosition = {kStarStep * (static_cast<float>(i) - (stars.count - 1) / 2.0f),
                                        kStarY, s->transform().localPosition.z};
    }
    if (GameObject* tick = imgTicked.Get())
        tick->SetActive(typeClick == kClickUpgradePicker &&
                        EquipmentRules::IsTicked(Progress::Live(), item.ItemID));
}

void InfoItemController::SetBg(int type) {
    if (SpriteRenderer* s = spriteBG.Get()) s->SetSprite(EquipmentRules::Background(type));
}

// Writes fixed sizes instead of multiplying the current ones, so a repeated call changes nothing
// more. The star group is scaled as a whole, so star positions set by SetData still fit.
void InfoItemController::SetScale() {
    if (GameObject* g = systemStar.Get()) {
        g->transform().localScale = {kSmallStarScale, kSmallStarScale, 1};
        g->transform().localPosition = kSmallStarAt;
    }
    if (SpriteRenderer* s = spriteBG.Get()) s->size = {kSmallScale, kSmallScale};
    // 0.7 * 0.8 = 0.56, which keeps the picture's margin inside the 0.7 background.
    if (SpriteRenderer* s = spriteItem.Get()) s->size = Vec2{kSmallScale, kSmallScale} * kPictureScale;
    if (auto* area = gameObject().GetComponent<ClickArea>()) area->size = {kSmallScale, kSmallScale};
}

void InfoItemController::OnclickItem() {
    GameObject* owner = _Info.Get();
    if (typeClick == kClickUpgradePicker) {
        SetTicked();
        return;
    }
    if (!owner) return;
    if (typeClick == kClickBag) {
        if (auto* bag = owner->GetComponent<SystemBagItemController>())
            bag->ShowInfoItem(Items, transform().position());
    } else if (typeClick == kClickHeroScreen) {
        if (auto* screen = owner->GetComponent<InfoEquipItemController>())
            screen->ShowInfoItem(Items, PosInBag, this);
    }
}

// A refused change leaves the mark alone. Otherwise the mark is read back from the progress data,
// not flipped here, so the two agree.
void InfoItemController::SetTicked() {
    if (!EquipmentRules::SetTicked(Progress::Live(), Items.ItemID)) return;
    if (GameObject* tick = imgTicked.Get())
        tick->SetActive(EquipmentRules::IsTicked(Progress::Live(), Items.ItemID));
}

// Other children, such as a slot's socket, stay. Because destruction waits for the end of the
// frame, the child count holds steady during the loop.
void InfoItemController::RemoveIconsUnder(GameObject* holder) {
    if (!holder) return;
    Transform& t = holder->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (child.GetComponent<InfoItemController>()) Destroy(&child);
    }
}
