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

void HeroesItemController::Start() {
    checkHeroes();
    if (GameObject* lock = lockMark.Get()) lock->SetActive(!HeroRules::IsOwned(idHr));
    if (!HeroRules::IsOwned(idHr)) {
        for (const Ref<GameObject>& bg : BG_Item)
            if (GameObject* g = bg.Get()) g->SetActive(false);
        return;
    }
    SetItemInHeroesBag();
}

void HeroesItemController::checkHeroes() {
    const int h = idHr;
    if (!HeroRules::IsHero(h)) return;
    if (HeroRules::InTeam(h))
        if (GameObject* mark = battle.Get()) mark->SetActive(true);
    if (TextMesh* t = textMeshLevel.Get())
        t->text = HeroRules::IsOwned(h) ? std::to_string(GameManager::levelHero[h]) : "1";
    if (TextMesh* t = textMeshNameHero.Get()) t->text = GameManager::nameHr[h];
    if (SpriteRenderer* f = spriteFrame.Get()) f->SetSprite(HeroContent::HeroFrame(h));
    if (SpriteRenderer* p = spriteHr.Get()) p->SetSprite(GameManager::nameIconHr[h]);
}

void HeroesItemController::SetItemInHeroesBag() {
    if (const HeroesBag* bag = DataController::GetListBagByIDHero(idHr)) heroesBag = *bag;
    PlaceSlotIcons(idHr, BG_Item, InfoItemController::kClickNone, nullptr, "Item", item);
}

void HeroesItemController::PlaceSlotIcons(int hero,
                                          const std::array<Ref<GameObject>, HeroesBag::kSlotCount>& holders,
                                          int typeClick, GameObject* owner, const std::string& iconName,
                                          std::array<ItemController, HeroesBag::kSlotCount>& shown) {
    for (const Ref<GameObject>& holder : holders) InfoItemController::RemoveIconsUnder(holder.Get());
    const HeroesBag* bag = DataController::GetListBagByIDHero(hero);
    for (int k = 0; k < HeroesBag::kSlotCount; ++k) {
        shown[k] = ItemController{};
        GameObject* holder = holders[k].Get();
        if (!bag || !holder || bag->Slot(k) == -1) continue;
        const ItemController* record = DataController::GetListItemBagByID(bag->Slot(k));
        if (!record) continue;
        shown[k] = *record;
        InfoItemController* icon =
            EquipmentPrefabs::CreateItemIcon(holder, iconName + std::to_string(k), {0, 0, -0.01f});
        if (!icon) continue;
        icon->typeClick = typeClick;
        icon->PosInBag = k;
        icon->_Info = owner;
        if (k > 0) icon->SetScale();
        icon->SetData(*record);
        if (typeClick == InfoItemController::kClickNone)
            if (auto* area = icon->gameObject().GetComponent<ClickArea>()) area->SetEnabled(false);
    }
}
