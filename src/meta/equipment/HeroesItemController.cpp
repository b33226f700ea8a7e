/*
 * Fills one hero's row from the live progress and places the item icons of a hero's slots. At the
 * start the head, level and team mark are set for any valid hero; then a locked hero's slot
 * backgrounds are hidden, while an owned hero's slots get their icons. The placing functions are
 * static and receive holders, owner and output records as arguments, so they depend on no row.
 * idHr has to be set before Start.
 */
#include "meta/equipment/HeroesItemController.h"

#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "heroes/HeroRules.h"
#include "meta/equipment/EquipmentPrefabs.h"
#include "meta/equipment/InfoItemController.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/Progress.h"

void HeroesItemController::Start() {
    checkHeroes();
    if (GameObject* lock = lockMark.Get()) lock->SetActive(!HeroRules::IsOwned(Progress::Live(), idHr));
    // A locked hero ends here, so heroesBag and item keep their default records.
    if (!HeroRules::IsOwned(Progress::Live(), idHr)) {
        for (const Ref<GameObject>& bg : BG_Item)
            if (GameObject* g = bg.Get()) g->SetActive(false);
        return;
    }
    SetItemInHeroesBag();
}

void HeroesItemController::checkHeroes() {
    const int h = idHr;
    // Guards the GameManager arrays below, which are indexed with h directly.
    if (!HeroRules::IsHero(h)) return;
    if (HeroRules::InTeam(Progress::Live(), h))
        if (GameObject* mark = battle.Get()) mark->SetActive(true);
    if (TextMesh* t = textMeshLevel.Get())
        t->text = HeroRules::IsOwned(Progress::Live(), h) ? std::to_string(GameManager::levelHero[h]) : "1";
    if (TextMesh* t = textMeshNameHero.Get()) t->text = GameManager::nameHr[h];
    if (SpriteRenderer* f = spriteFrame.Get()) f->SetSprite(HeroContent::HeroFrame(h));
    if (SpriteRenderer* p = spriteHr.Get()) p->SetSprite(GameManager::nameIconHr[h]);
}

void HeroesItemController::SetItemInHeroesBag() {
    // Without a bag for this hero the old copy stays. PlaceSlotIcons does not use the copy but
    // looks the bag up itself.
    if (const HeroesBag* bag = DataController::GetListBagByIDHero(idHr)) heroesBag = *bag;
    PlaceSlotIcons(idHr, BG_Item, InfoItemController::kClickNone, nullptr, "Item", item);
}

void HeroesItemController::PlaceSlotIcons(int hero,
                                          const std::array<Ref<GameObject>, HeroesBag::kSlotCount>& holders,
                                          int typeClick, GameObject* owner, const std::string& iconName,
                                          std::array<ItemController, HeroesBag::kSlotCount>& shown) {
    // PlaceSlotIcon adds an icon without looking for an older one, so skipping this would pile up
    // icons at each refresh.
    for (const Ref<GameObject>& holder : holders) InfoItemController::RemoveIconsUnder(holder.Get());
    for (int k = 0; k < HeroesBag::kSlotCount; ++k)
        PlaceSlotIcon(hero, k, holders[k].Get(), typeClick, owner, iconName + std::to_string(k), shown[k]);
}

InfoItemController* HeroesItemController::PlaceSlotIcon(int hero, int slot, GameObject* holder, int typeClick,
                                                        GameObject* owner, const std::string& name,
                                                        ItemController& shown) {
    // Reset before the checks, so that every early return for an empty slot leaves no record of an
    // earlier item.
    shown = ItemController{};
    const HeroesBag* bag = DataController::GetListBagByIDHero(hero);
    // The slot range is tested before Slot(slot) reads the bag; -1 there means an empty slot. The
    // bag holds only the ItemID, and the record comes from the owned items.
    if (!bag || !holder || slot < 0 || slot >= HeroesBag::kSlotCount || bag->Slot(slot) == -1) return nullptr;
    const ItemController* record = DataController::GetListItemBagByID(bag->Slot(slot));
    if (!record) return nullptr;
    // Written before the icon is made: if that fails, the result is null but the caller still has
    // the record.
    shown = *record;
    InfoItemController* icon = EquipmentPrefabs::CreateItemIcon(holder, name, {0, 0, -0.01f});
    if (!icon) return nullptr;
    icon->typeClick = typeClick;
    icon->PosInBag = slot;
    icon->_Info = owner;
    if (slot > 0) icon->SetScale();
    icon->SetData(*record);
    if (typeClick == InfoItemController::kClickNone)
        if (auto* area = icon->gameObject().GetComponent<ClickArea>()) area->SetEnabled(false);
    return icon;
}
