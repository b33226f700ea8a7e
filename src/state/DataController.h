#pragma once
// The three process-wide lists of equipment: the heroes' slots, the item catalogue and the
// items the player owns. Lookups scan from the front and return the first match or nullptr;
// the pointer is valid until the list changes.
#include <vector>

#include "state/Records.h"

struct DataController {
    /// One record per hero index after the first-run set-up.
    static std::vector<::HeroesBag> HeroesBag;
    /// The catalogue: one record per equipment type after the first-run set-up.
    static std::vector<ItemController> Items;
    /// Owned items, in the order obtained.
    static std::vector<ItemController> ItemBags;

    /// First `HeroesBag` whose BagID is `id`.
    static ::HeroesBag* GetListBagByIDHero(int id);
    /// First owned item whose ItemID is `id`.
    static ItemController* GetListItemBagByID(int id);
    /// First catalogue record whose TypeOfItem is `type`.
    static ItemController* GetInfoItemByType(int type);

    /// The three lists emptied (the state of a fresh process).
    static void ResetToDefaults();
};
