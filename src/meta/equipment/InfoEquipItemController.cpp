/*
 * Runs the equipment screen of one hero: shows the hero and the worn items, and opens the bag and
 * the upgrade panel. GetItem places the icons and picks the first filled slot for the card. The
 * picked item lives in itemInfo, indexPos and _ItemPicked, which ShowInfoItem sets together and
 * the take-off and upgrade buttons rely on. After a change the equipment panel, if set, is told
 * through SetHeroesItemCon. idHr and _SystemItem are needed before Start.
 */
#include "meta/equipment/InfoEquipItemController.h"

#include "data/ReadDataController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "heroes/HeroContent.h"
#include "heroes/HeroPanelKit.h"
#include "heroes/HeroRules.h"
#include "meta/equipment/EquipmentRules.h"
#include "meta/equipment/HeroesItemController.h"
#include "meta/equipment/InfoItemController.h"
#include "meta/equipment/SystemBagItemController.h"
#include "meta/equipment/SystemItemController.h"
#include "meta/equipment/SystemUpgradeItemController.h"
#include "services/AudioController.h"
#include "services/IndexController.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/Progress.h"

void InfoEquipItemController::Start() {
    OpenBoard();
    CoverPanel(_SystemItem.Get());
    // Must precede GetItem, which picks an item for the card only while itemInfo is empty;
    // afterwards it would close the card just opened.
    HideInfo();
    SetInfoHeroes();
    GetItem();
}

void InfoEquipItemController::SetInfoHeroes() {
    if (!HeroRules::IsHero(idHr)) return;
    if (TextMesh* t = textMeshLevel.Get())
        t->text = "Level : " + std::to_string(GameManager::levelHero[idHr]);
    if (TextMesh* t = textMeshName.Get()) t->text = GameManager::nameHr[idHr];
    // The stand animation is set only when the hero's skeleton could be initialized.
    if (SkeletonAnimation* s = skeletonHeroes.Get())
        if (s->Initialize(HeroContent::SkeletonHeroes(idHr))) s->SetAnimation(0, kStand, true);
    // With 3 stars, images 0 to 2 are lit and 3 and 4 are not. A count beyond the images lights
    // them all, and 0 lights none.
    const int starCount = GameManager::levelStarHero[idHr];
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (SpriteRenderer* s = stars[i].Get())
            s->SetSprite(i < starCount ? HeroContent::kStarOn : HeroContent::kStarOff);
}

// Rebuilds all icons from the hero's bag. Callers run HideInfo first, because a selection kept
// across the rebuild would refer to an icon that DeleteChild removes.
void InfoEquipItemController::GetItem() {
    if (const HeroesBag* bag = DataController::GetListBagByIDHero(idHr)) heroesBag = *bag;
    DeleteChild();
    // Remembers the lowest filled slot: with slots 0 and 1 empty and 2 and 4 filled, the card
    // opens on slot 2.
    InfoItemController* first = nullptr;
    int firstSlot = -1;
    for (int k = 0; k < HeroesBag::kSlotCount; ++k)
        if (InfoItemController* icon = InstanceItemBag(k); icon && !first) {
            first = icon;
            firstSlot = k;
        }
    // The card half of the screen is never empty: the first worn item, or the hint.
    if (first && !itemInfo) ShowInfoItem(item[static_cast<size_t>(firstSlot)], firstSlot, first);
    // ShowInfoItem has set itemInfo by now if any icon was placed, so the hint stays only for a
    // hero who wears nothing.
    if (GameObject* h = Hint.Get()) h->SetActive(!itemInfo);
}

InfoItemController* InfoEquipItemController::InstanceItemBag(int slot) {
    // PlaceSlotIcon checks the range too, but BG_Item and item are already indexed in the call's
    // arguments, so the check is needed here as well.
    if (slot < 0 || slot >= HeroesBag::kSlotCount) return nullptr;
    return HeroesItemController::PlaceSlotIcon(idHr, slot, BG_Item[slot].Get(), InfoItemController::kClickHeroScreen,
                                               &gameObject(), "SlotItem" + std::to_string(slot), item[slot]);
}

void InfoEquipItemController::DeleteChild() {
    for (const Ref<GameObject>& holder : BG_Item) InfoItemController::RemoveIconsUnder(holder.Get());
}

// The selection is not kept: whichever slot was shown, the card returns to the first filled one.
void InfoEquipItemController::GetItemheroesAgain() {
    // GetItem clears the holders itself; the information box belonged to the old icons.
    HideInfo();
    GetItem();
    if (SystemItemController* panel = _SystemItem.Get()) panel->SetHeroesItemCon(idHr);
}

// Clears the selection but leaves indexPos at its last value, so itemInfo has to be tested before
// the index is relied on.
void InfoEquipItemController::HideInfo() {
    if (GameObject* g = Info.Get()) g->SetActive(false);
    if (GameObject* g = Hint.Get()) g->SetActive(true);
    if (GameObject* g = Selected.Get()) g->SetActive(false);
    itemInfo.reset();
    _ItemPicked.Reset();
}

// Makes `shown` the current item and brings the card, hint and marker in line with it. A slot out
// of range changes nothing, which keeps indexPos valid for item and BG_Item while itemInfo is set.
void InfoEquipItemController::ShowInfoItem(const ItemController& shown, int slot, InfoItemController* icon) {
    if (slot < 0 || slot >= HeroesBag::kSlotCount) return;
    itemInfo = shown;
    indexPos = slot;
    _ItemPicked = icon;
    if (GameObject* g = Info.Get()) g->SetActive(true);
    if (GameObject* g = Hint.Get()) g->SetActive(false);
    if (GameObject* g = Selected.Get()) {
        g->SetActive(true);
        if (GameObject* holder = BG_Item[slot].Get()) {
            // World position, since the marker and the holder have different parents. The marker
            // keeps its own z, so it does not drop to the holder's depth.
            Vec3 at = holder->transform().position();
            at.z = g->transform().position().z;
            g->transform().SetPosition(at);
        }
    }
    if (ReadDataController::ds) equipBasic = ReadDataController::ds->GetEquipmentBaseAtLevel(shown.LevelItem);
    infoBox.Show(shown);
}

void InfoEquipItemController::SetBgInfo(int type) {
    infoBox.SetBg(type);
}

// Works on a copy with the type replaced, so the description changes while itemInfo keeps the real
// type for the buttons.
void InfoEquipItemController::CheckDesFollowTypeItem(int type) {
    if (!itemInfo) return;
    ItemController shown = *itemInfo;
    shown.TypeOfItem = type;
    infoBox.CheckDesFollowTypeItem(shown);
}

void InfoEquipItemController::OnclickTakeOff() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    if (!itemInfo) return;
    // Progress changes first; the bag copy is then read again, because OnclickBoxItem hands
    // heroesBag to the bag panel and it must no longer name this item.
    EquipmentRules::TakeOff(Progress::Live(), idHr, indexPos);
    if (const HeroesBag* bag = DataController::GetListBagByIDHero(idHr)) heroesBag = *bag;
    item[indexPos] = ItemController{};
    if (SystemItemController* panel = _SystemItem.Get()) panel->SetHeroesItemCon(idHr);
    // Has to come before HideInfo, which empties _ItemPicked. No other item is picked afterwards:
    // the hint shows even if other slots are filled.
    if (InfoItemController* icon = _ItemPicked.Get()) Destroy(&icon->gameObject());
    HideInfo();
}

void InfoEquipItemController::OnclickBoxItem(GameObject& button) {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    const auto* index = button.GetComponent<IndexController>();
    // The holder's index becomes typeBox, the slot the bag is opened for; a button without a valid
    // one opens nothing.
    if (!index || index->index < 0 || index->index >= HeroesBag::kSlotCount) return;
    GameObject* bag = Resources::Instantiate(kBagItem, HeroPanelKit::Above(gameObject()),
                                             HeroPanelKit::ParentOf(gameObject()));
    if (!bag) return;
    if (auto* c = bag->GetComponent<SystemBagItemController>()) {
        c->typeBox = index->index;
        c->idHr = idHr;
        c->_heroesBag = heroesBag;
        c->_InfoEquip = this;
    }
}

// Opens the upgrade panel for the item on the card. The panel gets its record and a link back to
// this screen, whose AfterCloseUpgrade brings the new level in.
void InfoEquipItemController::OnclickUpgrade() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    if (!itemInfo) return;
    GameObject* panel = Resources::Instantiate(kSystemUpgradeItem, HeroPanelKit::Above(gameObject()),
                                               HeroPanelKit::ParentOf(gameObject()));
    if (!panel) return;
    if (auto* c = panel->GetComponent<SystemUpgradeItemController>()) {
        c->_InfoEquip = this;
        c->item = *itemInfo;
    }
}

void InfoEquipItemController::AfterCloseUpgrade(const ItemController& upgraded) {
    // The owned record is the truth: the panel's copy may be older than its last attempt.
    const ItemController* owned = DataController::GetListItemBagByID(upgraded.ItemID);
    // A copy, used for the slot record, the icon and the card alike, so all three show the same
    // level. If the item is no longer owned, the panel's record is used.
    const ItemController now = owned ? *owned : upgraded;
    // The ItemID is compared so that a slot now holding another item, or none, is not overwritten.
    if (indexPos >= 0 && indexPos < HeroesBag::kSlotCount && item[indexPos].ItemID == now.ItemID)
        item[indexPos] = now;
    // With no icon picked any more the card is left alone; the equipment panel is still told
    // below.
    if (InfoItemController* icon = _ItemPicked.Get()) {
        icon->SetData(now);
        ShowInfoItem(now, indexPos, icon);
    }
    // The row in the panel shows the item's stars too.
    if (SystemItemController* panel = _SystemItem.Get()) panel->SetHeroesItemCon(idHr);
}
