/*
 * Defines the storage of the shared equipment lists and the linear searches over them; the
 * searches hand out pointers into the vectors, so a caller can edit a record in place.
 */
#include "state/DataController.h"

std::vector<::HeroesBag> DataController::HeroesBag;
std::vector<ItemController> DataController::Items;
std::vector<ItemController> DataController::ItemBags;

::HeroesBag* DataController::GetListBagByIDHero(int id) {
    for (auto& bag : HeroesBag)
        if (bag.BagID == id) return &bag;
    return nullptr;
}

ItemController* DataController::GetListItemBagByID(int id) {
    for (auto& item : ItemBags)
        if (item.ItemID == id) return &item;
    return nullptr;
}

ItemController* DataController::GetInfoItemByType(int type) {
    for (auto& item : Items)
        if (item.TypeOfItem == type) return &item;
    return nullptr;
}

// Pointers from earlier lookups dangle after this.
void DataController::ResetToDefaults() {
    HeroesBag.clear();
    Items.clear();
    ItemBags.clear();
}
