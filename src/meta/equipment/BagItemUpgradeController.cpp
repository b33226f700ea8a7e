/*
 * Fills the picker with one icon for each free item and passes OK on to the upgrade panel. It
 * keeps no list of ticks itself; `count` is only the number of icons placed, which also gives the
 * next icon its name and grid cell. Both buttons close the picker, but only OK makes the upgrade
 * panel update its sacrifices.
 */
#include "meta/equipment/BagItemUpgradeController.h"

#include "engine/core/GameObject.h"
#include "meta/equipment/EquipmentPrefabs.h"
#include "meta/equipment/EquipmentRules.h"
#include "meta/equipment/InfoItemController.h"
#include "meta/equipment/ItemScroll.h"
#include "meta/equipment/SystemUpgradeItemController.h"
#include "services/AudioController.h"
#include "state/DataController.h"
#include "state/Progress.h"

void BagItemUpgradeController::Start() {
    OpenBoard();
    CoverPanel(_SystemUpItem.Get());
    ShowItem();
}

void BagItemUpgradeController::ShowItem() {
    // Names and cells start again from 0, and the scroll length below is worked out from the final
    // count.
    count = 0;
    for (const int itemId : EquipmentRules::FreeItems(Progress::Live()))
        InstanceItem(itemId);
    if (ItemScroll* s = Scroll.Get()) {
        s->contentLength = EquipmentRules::GridLength(count);
        s->SetOffset(0);
    }
}

// An id without a record, or an icon that cannot be made, returns before count goes up, so the
// next item takes the cell and the grid has no gap.
void BagItemUpgradeController::InstanceItem(int itemId) {
    const ItemController* record = DataController::GetListItemBagByID(itemId);
    if (!record) return;
    InfoItemController* icon = EquipmentPrefabs::CreateItemIcon(
        BG_ItemUpgrade.Get(), "UpItem" + std::to_string(count), EquipmentRules::GridPosition(count));
    if (!icon) return;
    // Tells the icon which kind of tap it serves, and _Info which object it belongs to; both are
    // in place before SetData fills it.
    icon->typeClick = InfoItemController::kClickUpgradePicker;
    icon->_Info = &gameObject();
    icon->SetData(*record);
    count += 1;
}

void BagItemUpgradeController::OnclickOk() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    // The panel must be told before the picker closes; if the panel is gone, OK just closes.
    if (SystemUpgradeItemController* panel = _SystemUpItem.Get()) panel->checkInstanceItemDedication();
    CloseNow();
}

void BagItemUpgradeController::OnclickClose() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    CloseNow();
}
