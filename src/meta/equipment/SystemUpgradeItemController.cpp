/*
 * Draws one item of the bag with its level, stars and chance, and runs upgrade attempts on it
 * through EquipmentRules. Confirmed sacrifices are kept in itemDedication, and ShowConfirmed
 * copies their points to percentSuccess, which ShowChance sets against maxPointSuccess. The panel
 * works on its own copy of the item, so SetStar and OnclickClose read it again from the bag by
 * ItemID. The opener has to set item and _InfoEquip before Start uses them.
 */
#include "meta/equipment/SystemUpgradeItemController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "heroes/HeroPanelKit.h"
#include "meta/equipment/BagItemUpgradeController.h"
#include "meta/equipment/EquipmentPrefabs.h"
#include "meta/equipment/InfoEquipItemController.h"
#include "meta/equipment/InfoItemController.h"
#include "services/AudioController.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/Progress.h"

void SystemUpgradeItemController::Start() {
    OpenBoard();
    CoverPanel(_InfoEquip.Get());
    // The leading :: is needed because the member of the same name hides the class. The animation
    // is set only once its skeleton data has loaded.
    if (::SkeletonAnimation* s = SkeletonAnimation.Get())
        if (s->Initialize(kDecoration)) s->SetAnimation(0, kDecorationAnimation, true);
    SetItemUpgrade();
}

void SystemUpgradeItemController::SetItemUpgrade() {
    // A type outside the sprite table leaves the icon as it was built instead of reading past the
    // array.
    if (IconItemUpgrade)
        if (item.TypeOfItem >= 0 &&
            item.TypeOfItem < static_cast<int>(InfoItemController::nameSpriteWeapon.size()))
            IconItemUpgrade->SetSprite(
                InfoItemController::nameSpriteWeapon[static_cast<size_t>(item.TypeOfItem)]);
    SetBg(item.TypeOfItem);
    SetStar();
}

void SystemUpgradeItemController::SetBg(int type) {
    if (SpriteRenderer* s = BG_ItemUpgrade.Get()) s->SetSprite(EquipmentRules::Background(type));
}

void SystemUpgradeItemController::SetStar() {
    // The copy is refreshed first because the difficulty, the stars and the level text below all
    // depend on it. If the bag no longer holds the item, the last known copy is drawn.
    if (const ItemController* owned = DataController::GetListItemBagByID(item.ItemID)) item = *owned;
    maxPointSuccess = EquipmentRules::MaxPointSuccess(item);
    const EquipmentRules::Stars stars = EquipmentRules::StarsOf(item.LevelItem);
    for (int i = 0; i < static_cast<int>(Stars.size()); ++i)
        if (SpriteRenderer* s = Stars[i].Get()) {
            // The first stars.count stars are shown and the rest hidden, all with the same sprite:
            // a count of 3 shows stars 0 to 2.
            s->gameObject().SetActive(i < stars.count);
            s->SetSprite(stars.sprite);
        }
    if (TextMesh* t = textMeshLevel.Get()) t->text = "Lv " + std::to_string(item.LevelItem);
    ShowChance();
}

void SystemUpgradeItemController::ShowChance() {
    TextMesh* t = textMeshChance.Get();
    if (!t) return;
    const float chance = EquipmentRules::SuccessChance(percentSuccess, maxPointSuccess);
    // Adding 0.5 before the cast rounds to the nearest percent: 0.376 gives 38.1 and shows 38%,
    // where the bare cast would show 37%.
    t->text = "Success chance: " + std::to_string(static_cast<int>(chance * 100 + 0.5f)) + "%";
}

void SystemUpgradeItemController::OnclickBoxItemDedication() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    GameObject* picker = Resources::Instantiate(kBagItemUpgrade, HeroPanelKit::Above(gameObject()),
                                                HeroPanelKit::ParentOf(gameObject()));
    if (!picker) return;
    if (auto* c = picker->GetComponent<BagItemUpgradeController>()) c->_SystemUpItem = this;
}

void SystemUpgradeItemController::checkInstanceItemDedication() {
    itemDedication = EquipmentRules::Confirm(Progress::Live(), item.ItemID);
    ShowConfirmed();
}

void SystemUpgradeItemController::ShowConfirmed() {
    // The old icons go first, since this runs again after a new choice or an attempt and icons
    // would otherwise pile up in the holders.
    DeleteChild();
    percentSuccess = itemDedication.percentSuccess;
    countItem = itemDedication.countItem();
    // Bounded by the confirmed count and by the number of holders. With three sacrifices, holders
    // 0 to 2 get icons and the others stay empty.
    for (int i = 0; i < countItem && i < static_cast<int>(BG_ItemDedication.size()); ++i) {
        InfoItemController* icon = EquipmentPrefabs::CreateItemIcon(
            BG_ItemDedication[i].Get(), "Dedication" + std::to_string(i), {0, 0, -0.01f});
        if (!icon) continue;
        icon->SetData(itemDedication.itemDedication[static_cast<size_t>(i)]);
        // A confirmed sacrifice is only shown; the picker changes the choice.
        if (auto* area = icon->gameObject().GetComponent<ClickArea>()) area->SetEnabled(false);
    }
    ShowChance();
}

void SystemUpgradeItemController::DeleteChild() {
    for (const Ref<GameObject>& holder : BG_ItemDedication)
        InfoItemController::RemoveIconsUnder(holder.Get());
}

void SystemUpgradeItemController::OnclickUpgradeByCoin() {
    Attempt(EquipmentRules::Pay::Coin);
}

void SystemUpgradeItemController::OnclickUpgradeByDiamond() {
    Attempt(EquipmentRules::Pay::Diamond);
}

void SystemUpgradeItemController::Attempt(EquipmentRules::Pay pay) {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    using EquipmentRules::AttemptResult;
    // The outcome is decided and applied to the live progress here; the rest of the method only
    // shows it.
    const AttemptResult result = EquipmentRules::Attempt(Progress::Live(), item.ItemID, itemDedication, pay);
    if (result == AttemptResult::Upgraded) {
        const Vec3 at = transform().position();
        Resources::Instantiate(kEffect, {at.x, 0, kEffectZ});
    }
    if (const std::optional<Notice> notice = EquipmentRules::NoticeFor(result)) ShowNotifice(*notice);
    // Other results leave the drawing as it is. SetStar runs first to refresh the item and
    // maxPointSuccess; ShowConfirmed then takes over the current sacrifice points and draws the
    // chance again, so the final text uses both new values.
    if (result == AttemptResult::Upgraded || result == AttemptResult::FailedLost) {
        SetStar();
        ShowConfirmed();
    }
}

void SystemUpgradeItemController::SetIDItem() {
    // The list belongs to GameManager and outlives this panel, so it has to be emptied by hand.
    GameManager::idItemUpgrade.clear();
}

void SystemUpgradeItemController::OnclickClose() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    SetIDItem();
    // The equipment screen must receive the item at its present level, and it is told before this
    // panel closes.
    if (const ItemController* owned = DataController::GetListItemBagByID(item.ItemID)) item = *owned;
    if (InfoEquipItemController* screen = _InfoEquip.Get()) screen->AfterCloseUpgrade(item);
    CloseNow();
}
