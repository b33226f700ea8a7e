#pragma once
// The bag picker ("SelectMap/BagItem") for one slot of a hero: the free items of the slot's band
// in a grid of four columns; a tap on one shows its information, the equip button puts it into
// the slot.
#include <optional>

#include "data/TableRecords.h"
#include "engine/core/Object.h"
#include "meta/equipment/ItemInfoBox.h"
#include "services/MetaPanel.h"
#include "state/Records.h"

class GameObject;
class InfoEquipItemController;
class ItemScroll;

class SystemBagItemController : public MetaPanel {
public:
    Ref<GameObject> Info;
    Ref<GameObject> Selected;
    Ref<InfoEquipItemController> _InfoEquip;
    /// The scroll content the icons are placed under.
    Ref<GameObject> BG_Item;
    Ref<ItemScroll> Scroll;
    ItemInfoBox infoBox;
    std::optional<ItemController> itemInfo;
    std::optional<EquipmentBase> equipBasic;
    /// The hero whose slot is filled, and its slots as they were when the bag opened.
    int idHr = 0;
    HeroesBag _heroesBag;
    /// Slot 0..5 being filled.
    int typeBox = 0;
    /// Icons placed.
    int count = 0;
    /// ItemID of the item shown, -1 before one is chosen.
    int id = -1;

    /// One icon for every free item the slot takes, in the order owned.
    void ShowItem();
    void InstanceItem(int itemId);
    void ShowInfoItem(const ItemController& shown, Vec3 position);
    void SetBg(int type);
    void CheckDesFollowTypeItem(int type);
    /// Puts the item shown into the slot (releasing the one there) and closes the bag.
    void OnclickEquip();
    void OnclickClose() override;

    static constexpr float kSelectedZ = -0.05f;

protected:
    void Start() override;

private:
    GameObject* IconOf(int itemId) const;
};
