/*
 * Lets the player choose a bag item for one slot of a hero. Start fills the grid with the items
 * that BagFor gives for typeBox; a tap on an icon arrives in ShowInfoItem, which keeps the choice
 * in id, and OnclickEquip applies it and has the hero screen refresh. typeBox must therefore be
 * set before Start, and idHr and _InfoEquip before the player equips.
 */
#include "meta/equipment/SystemBagItemController.h"

#include "data/ReadDataController.h"
#include "engine/core/GameObject.h"
#include "meta/equipment/EquipmentPrefabs.h"
#include "meta/equipment/EquipmentRules.h"
#include "meta/equipment/InfoEquipItemController.h"
#include "meta/equipment/InfoItemController.h"
#include "meta/equipment/ItemScroll.h"
#include "services/AudioController.h"
#include "state/DataController.h"
#include "state/Progress.h"

void SystemBagItemController::Start() {
    OpenBoard();
    CoverPanel(_InfoEquip.Get());
    // Card and frame start hidden, so an empty list shows neither; ShowInfoItem turns them on.
    if (GameObject* g = Info.Get()) g->SetActive(false);
    if (GameObject* g = Selected.Get()) g->SetActive(false);
    ShowItem();
    // The card half is never empty: the first item the slot takes is shown from the start.
    const std::vector<int> items = EquipmentRules::BagFor(Progress::Live(), typeBox);
    if (!items.empty())
        if (const ItemController* first = DataController::GetListItemBagByID(items.front()))
            if (GameObject* icon = IconOf(first->ItemID)) ShowInfoItem(*first, icon->transform().position());
}

// Expects an empty grid, as it removes no earlier icons. The length follows the icons really made,
// and is set before SetOffset because the scroll limit depends on it.
void SystemBagItemController::ShowItem() {
    count = 0;
    for (const int itemId : EquipmentRules::BagFor(Progress::Live(), typeBox)) InstanceItem(itemId);
    if (ItemScroll* s = Scroll.Get()) {
        s->contentLength = EquipmentRules::GridLength(count);
        s->SetOffset(0);
    }
}

void SystemBagItemController::InstanceItem(int itemId) {
    const ItemController* record = DataController::GetListItemBagByID(itemId);
    if (!record) return;
    InfoItemController* icon = EquipmentPrefabs::CreateItemIcon(
        BG_Item.Get(), "BagItem" + std::to_string(count), EquipmentRules::GridPosition(count));
    if (!icon) return;
    icon->typeClick = InfoItemController::kClickBag;
    icon->_Info = &gameObject();
    icon->SetData(*record);
    // Counts only finished icons, so the grid has no gaps: if the second of three ids has no
    // record, the third takes position 1.
    count += 1;
}

void SystemBagItemController::ShowInfoItem(const ItemController& shown, Vec3 position) {
    id = shown.ItemID;
    itemInfo = shown;
    if (GameObject* g = Info.Get()) g->SetActive(true);
    if (GameObject* g = Selected.Get()) {
        g->SetActive(true);
        // The frame rides on the chosen icon, so it scrolls and hides with it.
        if (GameObject* icon = IconOf(shown.ItemID)) {
            g->transform().SetParent(&icon->transform(), false);
            g->transform().localPosition = {0, 0, kSelectedZ};
        } else {
            // Without an icon the frame goes to the passed position but keeps its own depth.
            position.z = g->transform().position().z;
            g->transform().SetPosition(position);
        }
    }
    if (ReadDataController::ds) equipBasic = ReadDataController::ds->GetEquipmentBaseAtLevel(shown.LevelItem);
    infoBox.Show(shown);
}

GameObject* SystemBagItemController::IconOf(int itemId) const {
    GameObject* content = BG_Item.Get();
    if (!content) return nullptr;
    for (int i = 0; i < content->transform().childCount(); ++i) {
        GameObject& child = content->transform().GetChild(i)->gameObject();
        if (const auto* icon = child.GetComponent<InfoItemController>(); icon && icon->Items.ItemID == itemId)
            return &child;
    }
    return nullptr;
}

void SystemBagItemController::SetBg(int type) {
    infoBox.SetBg(type);
}

// Changes the type on a copy, so the chosen item stays as it was.
void SystemBagItemController::CheckDesFollowTypeItem(int type) {
    if (!itemInfo) return;
    ItemController shown = *itemInfo;
    shown.TypeOfItem = type;
    infoBox.CheckDesFollowTypeItem(shown);
}

void SystemBagItemController::OnclickEquip() {
    // Ignores further taps once the panel is closing, so one choice is not equipped twice.
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    // -1 means that nothing is chosen; the panel then stays open.
    if (id == -1) return;
    // Must come before the refresh, which redraws the slots from the changed data.
    EquipmentRules::Equip(Progress::Live(), idHr, typeBox, id);
    if (InfoEquipItemController* screen = _InfoEquip.Get()) screen->GetItemheroesAgain();
    CloseNow();
}

void SystemBagItemController::OnclickClose() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    CloseNow();
}
