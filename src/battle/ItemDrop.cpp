/*
 * Grants a dropped item the moment it appears and draws its icon on a background chosen by item
 * type. Start takes the granting path only while typeItemDrop is 0; a result panel calls
 * SetInfoItemDropShow, which sets it to 1, so the component then only displays. That call has to
 * come before Start runs, or the item would be granted a second time.
 */
#include "battle/ItemDrop.h"

#include <string>

#include "battle/BattleRules.h"
#include "battle/DropLanding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Random.h"
#include "state/DataController.h"
#include "state/GameManager.h"

void ItemDrop::Start() {
    if (typeItemDrop == 0) SetData();
}

void ItemDrop::SetData() {
    // Qualities 1..4 give types 3..34; anything else would name a type that does not exist.
    if (type < 1 || type > 4) {
        Log::Once(LogLevel::Warning, "item quality " + std::to_string(type),
                  "an enemy dropped an item of quality " + std::to_string(type) +
                      "; only 1 to 4 exist, nothing is given");
        Destroy(&gameObject());
        return;
    }
    // Offsets 0 and 7 are the ends of a band of eight types, and the + 1 lets the last one be
    // drawn because the upper bound is exclusive: quality 2 draws from 11 to 18.
    const int itemType =
        Random::Range(BattleRules::ItemTypeForQuality(type, 0), BattleRules::ItemTypeForQuality(type, 7) + 1);
    if (const ItemController* info = DataController::GetInfoItemByType(itemType)) ItemsDrop = *info;
    // The running count goes into the new entry before it is advanced, so successive drops get
    // different values.
    DataController::ItemBags.push_back(ItemController::Create(GameManager::countListItem, itemType, 1, 0));
    GameManager::countListItem += 1;
    // This list is what the result panel's drop row is built from.
    GameManager::idItemDrop.push_back(itemType);
    ShowIcon(itemType);
    DropLanding::FlyToCounterLater(*this);
}

const char* ItemDrop::FrameFor(int itemType) {
    if (itemType <= 10) return "equipmentbg1";
    if (itemType <= 18) return "equipmentbg2";
    if (itemType <= 26) return "equipmentbg3";
    return "equipmentbg4";
}

void ItemDrop::SetBg(int itemType) {
    if (SpriteRenderer* s = spriteBG.Get()) s->SetSprite(FrameFor(itemType));
}

void ItemDrop::ShowIcon(int itemType) {
    // A type outside the name table leaves both icon and background as they were.
    if (itemType < 0 || itemType >= static_cast<int>(nameSpriteWeapon.size())) return;
    if (SpriteRenderer* s = spriteItem.Get()) s->SetSprite(nameSpriteWeapon[static_cast<size_t>(itemType)]);
    SetBg(itemType);
}

void ItemDrop::SetInfoItemDropShow(int itemType) {
    typeItemDrop = 1;
    if (const ItemController* info = DataController::GetInfoItemByType(itemType)) ItemsDrop = *info;
    ShowIcon(itemType);
}
