#pragma once
// One item icon: the item's picture on its band's background with its level stars, and, in the
// upgrade panel's picker, a tick mark. Used by the equipment panel's rows, the hero equipment
// screen, the bag, the upgrade panel and the chests.
//
// Create one with EquipmentPrefabs::CreateItemIcon (resource "Item/InfoItem"), set typeClick
// and _Info, then SetData(item). A tap is passed to the screen in _Info by typeClick:
//   0  the hero equipment screen (InfoEquipItemController::ShowInfoItem with PosInBag)
//   1  the bag (SystemBagItemController::ShowInfoItem with the icon's position)
//   2  ticks or unticks the item as an upgrade sacrifice (SetTicked)
// other values, or no _Info, do nothing (a plain picture, as on a chest's reward).
#include <array>

#include "battle/ItemDrop.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "meta/equipment/EquipmentRules.h"
#include "state/Records.h"

class GameObject;
class SpriteRenderer;

class InfoItemController : public Behaviour {
public:
    static constexpr int kClickHeroScreen = 0;
    static constexpr int kClickBag = 1;
    static constexpr int kClickUpgradePicker = 2;
    static constexpr int kClickNone = -1;

    int typeClick = kClickNone;
    /// Slot 0..5 when typeClick is 0.
    int PosInBag = 0;
    int level = 0;  // not used
    ItemController Items;
    Ref<SpriteRenderer> spriteItem;
    Ref<SpriteRenderer> spriteBG;
    std::array<Ref<SpriteRenderer>, 5> star;
    Ref<GameObject> systemStar;
    Ref<GameObject> _Info;
    Ref<GameObject> imgTicked;

    static constexpr const auto& colorStar = EquipmentRules::colorStar;
    static constexpr const auto& nameSpriteWeapon = ItemDrop::nameSpriteWeapon;

    /// Shows the item: icon by type, background by band, stars by level, and with typeClick 2
    /// the tick while its ItemID is in GameManager::idItemUpgrade.
    void SetData(const ItemController& item);
    void SetBg(int type);
    /// The small look of slots 2..6: stars a little smaller and lower, picture and background
    /// at kSmallScale.
    void SetScale();
    void OnclickItem();
    /// Ticks or unticks this item as a sacrifice (typeClick 2).
    void SetTicked();

    /// Destroys the item icons directly under `holder` (at the end of the frame).
    static void RemoveIconsUnder(GameObject* holder);

    /// The picture's size inside the background, and both in the small look.
    static constexpr float kPictureScale = 0.8f;
    static constexpr float kSmallScale = 0.7f;
    static constexpr float kSmallStarScale = 0.9f;
    static constexpr Vec3 kSmallStarAt{0, -0.13f, 0};
    /// Spacing of the stars along the icon's lower edge.
    static constexpr float kStarStep = 0.17f;
    static constexpr float kStarY = -0.36f;
};
