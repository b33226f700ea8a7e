/*
 * Builds the contents of an item information box and fills them from an item record. Build creates
 * the sprites and texts once and returns the references to them; Show then writes picture,
 * background, text and stars through those references. The box keeps no item of its own, so each
 * call must bring the record to draw. A missing reference is skipped, which lets a partly filled
 * box be used.
 */
#include "meta/equipment/ItemInfoBox.h"

#include "battle/prefabs/PrefabKit.h"
#include "data/ReadDataController.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "meta/equipment/EquipmentRules.h"
#include "meta/equipment/InfoItemController.h"

using namespace PrefabKit;

void ItemInfoBox::Show(const ItemController& item) const {
    // A type outside the sprite table keeps the earlier picture, while the background, name and
    // text still follow the new item.
    if (SpriteRenderer* s = SpriteIconInfo.Get())
        if (item.TypeOfItem >= 0 &&
            item.TypeOfItem < static_cast<int>(InfoItemController::nameSpriteWeapon.size()))
            s->SetSprite(InfoItemController::nameSpriteWeapon[static_cast<size_t>(item.TypeOfItem)]);
    SetBg(item.TypeOfItem);
    CheckDesFollowTypeItem(item);
    if (TextMesh* t = textMeshNameItemInfo.Get()) t->text = EquipmentRules::Name(item.TypeOfItem);
    const EquipmentRules::Stars stars = EquipmentRules::StarsOf(item.LevelItem);
    for (int i = 0; i < static_cast<int>(starsInfo.size()); ++i)
        if (SpriteRenderer* s = starsInfo[i].Get()) {
            // The stars keep the places given in Build and fill from the left: with a count of 2,
            // stars 0 and 1 show and 2 to 4 are hidden.
            s->gameObject().SetActive(i < stars.count);
            s->SetSprite(stars.sprite);
        }
}

void ItemInfoBox::SetBg(int type) const {
    if (SpriteRenderer* s = spriteBG.Get()) s->SetSprite(EquipmentRules::Background(type));
}

// Takes the whole item because the text depends on its level as well as its type.
void ItemInfoBox::CheckDesFollowTypeItem(const ItemController& item) const {
    if (TextMesh* t = textMeshDesItemInfo.Get())
        t->text = EquipmentRules::Description(ReadDataController::Service(), item);
}

// Positions are measured from the box's centre. For a size of 4 by 5, left is -2 and top is 2.5,
// which puts the picture at (-1.15, 1.65).
ItemInfoBox ItemInfoBox::Build(GameObject* box, Vec2 size) {
    ItemInfoBox b;
    const float left = -size.x / 2;
    const float top = size.y / 2;
    const Vec3 picture{left + 0.85f, top - 0.85f, -0.01f};
    b.spriteBG = Sprite(box, {.name = "InfoBG",
                              .key = "equipmentbg1",
                              .localPosition = picture,
                              .size = {1.1f, 1.1f},
                              .sortingOrder = 8});
    b.SpriteIconInfo = Sprite(box, {.name = "InfoIcon",
                                    .key = InfoItemController::nameSpriteWeapon[0],
                                    .localPosition = picture + Vec3{0, 0.04f, -0.002f},
                                    .size = {0.9f, 0.9f},
                                    .sortingOrder = 9});
    // The text starts 1.6 from the left edge and is size.x - 1.8 wide, so it ends 0.2 before the
    // right edge.
    b.textMeshNameItemInfo = Text(box, {.name = "InfoName",
                                        .localPosition = {left + 1.6f, top - 0.6f, -0.01f},
                                        .size = 0.26f,
                                        .color = kInk,
                                        .anchor = TextAnchor::MiddleLeft,
                                        .outline = false,
                                        .sortingOrder = 9,
                                        .box = {size.x - 1.8f, 0.4f}});
    for (int i = 0; i < 5; ++i)
        b.starsInfo[i] =
            Sprite(box, {.name = "InfoStar" + std::to_string(i),
                         .key = "eStar1",
                         .localPosition = {left + 1.75f + 0.3f * static_cast<float>(i), top - 1.05f, -0.01f},
                         .size = {1.15f, 1.15f},
                         .sortingOrder = 9});
    // Leaves 0.25 free on either side and 0.95 below the text. The height is size.y - 2.5, so the
    // box must be taller than 2.5.
    b.textMeshDesItemInfo = Text(box, {.name = "InfoDes",
                                       .localPosition = {left + 0.25f, top - 1.55f, -0.01f},
                                       .size = 0.2f,
                                       .color = kInk,
                                       .anchor = TextAnchor::UpperLeft,
                                       .bold = false,
                                       .outline = false,
                                       .sortingOrder = 9,
                                       .box = {size.x - 0.5f, size.y - 2.5f}});
    return b;
}
