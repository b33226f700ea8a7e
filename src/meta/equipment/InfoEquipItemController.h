#pragma once
// One hero's equipment screen ("SelectMap/InfoEquipItem"): the hero's figure between its six
// slots; a tap on a slot's icon shows the item's information with take off and upgrade, a tap on
// a slot opens the bag for it.
#include <array>
#include <optional>
#include <string>

#include "data/TableRecords.h"
#include "engine/core/Object.h"
#include "meta/equipment/ItemInfoBox.h"
#include "services/MetaPanel.h"
#include "state/Records.h"

class GameObject;
class InfoItemController;
class SkeletonAnimation;
class SpriteRenderer;
class SystemItemController;
class TextMesh;

class InfoEquipItemController : public MetaPanel {
public:
    static constexpr const char* kBagItem = "SelectMap/BagItem";
    static constexpr const char* kSystemUpgradeItem = "SelectMap/SystemUpgradeItem";
    static constexpr const char* kStand = "stand";

    int idHr = 0;
    /// Slot 0..5 of the item shown in the information box.
    int indexPos = 0;
    Ref<SystemItemController> _SystemItem;
    /// The six slot holders; each slot's button carries an IndexController with the slot.
    std::array<Ref<GameObject>, HeroesBag::kSlotCount> BG_Item;
    Ref<GameObject> Info;
    /// Shown in the card's place while no item is shown.
    Ref<GameObject> Hint;
    static constexpr const char* kHint = "Tap an item to see it here, or an empty slot to choose one";
    Ref<GameObject> Selected;
    Ref<InfoItemController> _ItemPicked;
    Ref<TextMesh> textMeshLevel;
    Ref<TextMesh> textMeshName;
    std::array<Ref<SpriteRenderer>, 5> stars;
    Ref<SkeletonAnimation> skeletonHeroes;
    ItemInfoBox infoBox;
    HeroesBag heroesBag;
    std::optional<EquipmentBase> equipBasic;
    std::array<ItemController, HeroesBag::kSlotCount> item;
    /// The item shown in the information box, if any.
    std::optional<ItemController> itemInfo;

    void SetInfoHeroes();
    /// Places the icons of the six slots.
    void GetItem();
    /// The icon of one slot, if it is filled.
    /// The icon placed in the slot (none for an empty one).
    InfoItemController* InstanceItemBag(int slot);
    /// After the bag changed a slot: the icons again, and the hero's row in the panel.
    void GetItemheroesAgain();
    void DeleteChild();
    void ShowInfoItem(const ItemController& shown, int slot, InfoItemController* icon);
    void SetBgInfo(int type);
    void CheckDesFollowTypeItem(int type);
    void OnclickTakeOff();
    /// The slot holder `button` was tapped: the bag for that slot.
    void OnclickBoxItem(GameObject& button);
    void OnclickUpgrade();
    /// The upgrade panel closed: the item's icon and information at its new level.
    void AfterCloseUpgrade(const ItemController& upgraded);

protected:
    void Start() override;

private:
    void HideInfo();
};
