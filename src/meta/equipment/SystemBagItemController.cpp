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

void SystemBagItemController::Start() {
    OpenBoard();
    if (GameObject* g = Info.Get()) g->SetActive(false);
    if (GameObject* g = Selected.Get()) g->SetActive(false);
    ShowItem();
}

void SystemBagItemController::ShowItem() {
    count = 0;
    for (const int itemId : EquipmentRules::BagFor(typeBox)) InstanceItem(itemId);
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
    count += 1;
}

void SystemBagItemController::ShowInfoItem(const ItemController& shown, Vec3 position) {
    id = shown.ItemID;
    itemInfo = shown;
    if (GameObject* g = Info.Get()) g->SetActive(true);
    if (GameObject* g = Selected.Get()) {
        g->SetActive(true);
        position.z = g->transform().position().z;
        g->transform().SetPosition(position);
    }
    if (ReadDataController::ds) equipBasic = ReadDataController::ds->GetEquipmentBaseAtLevel(shown.LevelItem);
    infoBox.Show(shown);
}

void SystemBagItemController::SetBg(int type) {
    infoBox.SetBg(type);
}

void SystemBagItemController::CheckDesFollowTypeItem(int type) {
    if (!itemInfo) return;
    ItemController shown = *itemInfo;
    shown.TypeOfItem = type;
    infoBox.CheckDesFollowTypeItem(shown);
}

void SystemBagItemController::OnclickEquip() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    if (id == -1) return;
    EquipmentRules::Equip(idHr, typeBox, id);
    if (InfoEquipItemController* screen = _InfoEquip.Get()) screen->GetItemheroesAgain();
    CloseNow();
}

void SystemBagItemController::OnclickClose() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    CloseNow();
}
