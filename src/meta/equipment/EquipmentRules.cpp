/*
 * Holds the rules for items without any screen: bands and slots, texts, grid layout, wearing and
 * upgrading. The state is in the Progress passed in, where a slot holds an item id or -1 and isUse
 * tells whether the item is worn; Equip and TakeOff change both together. An upgrade goes from
 * SetTicked, which collects ids, through Confirm, which turns them into copies and points, to
 * Attempt, which checks again, takes the payment and rolls.
 */
#include "meta/equipment/EquipmentRules.h"

#include <algorithm>
#include <cstdio>

#include "battle/ItemDrop.h"
#include "battle/loading/EquipmentBonus.h"
#include "data/DataService.h"
#include "engine/time/Random.h"
#include "state/Progress.h"

namespace EquipmentRules {
namespace {

using EquipmentBonus::RowValue;
using EquipmentBonus::Value;

/// The row values behind {0}, {1}, {2} of each type's text; `count` of them are used.
struct TextValues {
    // Only the first `count` entries are read; the rest of the array is zero-filled and means
    // nothing.
    int count;
    std::array<Value, 3> values;
};
// Indexed by item type, so the order must follow the type numbers. Types 9 and 25 name ATK twice,
// so {0} and {1} show the same number there.
constexpr std::array<TextValues, GameManager::kItemTypes> kTextValues{{
    {2, {Value::DEF, Value::HP}},               // 0
    {2, {Value::ATK, Value::DEF}},              // 1
    {2, {Value::HP, Value::ATK}},               // 2
    {1, {Value::ATK}},                          // 3
    {1, {Value::ATK}},                          // 4
    {1, {Value::ATK}},                          // 5
    {1, {Value::ATK}},                          // 6
    {1, {Value::DEF}},                          // 7
    {1, {Value::ATK}},                          // 8
    {2, {Value::ATK, Value::ATK}},              // 9
    {2, {Value::ATK, Value::ARP}},              // 10
    {2, {Value::HP, Value::ATK}},               // 11
    {3, {Value::ATK, Value::ARP, Value::DEF}},  // 12
    {2, {Value::HP, Value::AVD}},               // 13
    {1, {Value::HP}},                           // 14
    {1, {Value::DEF}},                          // 15
    {2, {Value::ATK, Value::CRT}},              // 16
    {1, {Value::AVD}},                          // 17
    {2, {Value::ATK, Value::ARP}},              // 18
    {1, {Value::ATK}},                          // 19
    {1, {Value::HP}},                           // 20
    {1, {Value::ARP}},                          // 21
    {1, {Value::DEF}},                          // 22
    {1, {Value::CRT}},                          // 23
    {1, {Value::DEF}},                          // 24
    {2, {Value::ATK, Value::ATK}},              // 25
    {1, {Value::ARP}},                          // 26
    {1, {Value::ARP}},                          // 27
    {1, {Value::ATK}},                          // 28
    {1, {Value::ARP}},                          // 29
    {1, {Value::HP}},                           // 30
    {1, {Value::ARP}},                          // 31
    {1, {Value::CRT}},                          // 32
    {1, {Value::DEF}},                          // 33
    {1, {Value::ARP}},                          // 34
}};

bool IsType(int type) {
    return type >= 0 && type < GameManager::kItemTypes;
}

// Seven significant digits without trailing zeros: 30.0 gives "30" and 12.5 gives "12.5". This
// also hides float noise such as 0.30000001.
std::string General7(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that contains `what` is not
    // replaced again. `what` must not be empty: it would be found at every position and the loop
    // would not end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

bool ValidSlot(int hero, int slot) {
    return hero >= 0 && hero < GameManager::kHeroCount && slot >= 0 && slot < kSlotCount;
}

/// Index of a band 1..4 in the upgrade tables, whose entries run from band 4 to band 1.
size_t Step(int band) {
    // Band 4 gives 0 and band 1 gives 3. Band returns nothing outside 1 to 4, which keeps the
    // index inside the tables.
    return static_cast<size_t>(4 - band);
}

}  // namespace

// The limits are inclusive: 18 is still band 2, 19 to 26 are band 3. The type is not checked, so
// any number above 26 counts as band 4.
int Band(int type) {
    if (type <= kLastSpecialType) return 1;
    if (type <= 18) return 2;
    if (type <= 26) return 3;
    return 4;
}

const char* Background(int type) {
    return ItemDrop::FrameFor(type);
}

// Slot 0 takes only the types up to kLastSpecialType and the other slots only those above it, so
// no type fits both kinds.
bool FitsSlot(int type, int slot) {
    if (!IsType(type) || slot < 0 || slot >= kSlotCount) return false;
    return slot == 0 ? type <= kLastSpecialType : type > kLastSpecialType;
}

// Five levels share a colour and the stars start again at 1 with the next one: level 5 is five
// stars of colour 0, level 6 one star of colour 1, level 7 two stars of colour 1. A level out of
// range is shown as the nearest valid one.
Stars StarsOf(int level) {
    const int l = std::clamp(level, 1, kMaxLevel);
    return {(l - 1) % 5 + 1, colorStar[static_cast<size_t>((l - 1) / 5)]};
}

// Every placeholder of a type is scaled by the same factor. With a row ATK of 40 and a factor of
// 0.5, type 3 shows 20 for {0}.
std::string Description(int type, const EquipmentBase& row) {
    if (!IsType(type)) return "";
    std::string text = GameManager::desWeapon[static_cast<size_t>(type)];
    const TextValues& tv = kTextValues[static_cast<size_t>(type)];
    const float k = EquipmentBonus::paramFollowItem[static_cast<size_t>(type)];
    for (int i = 0; i < tv.count; ++i)
        ReplaceAll(text, "{" + std::to_string(i) + "}", General7(RowValue(row, tv.values[i]) * k));
    return text;
}

// Uses the row of the item's own level; when there is none the text is empty.
std::string Description(const DataService& data, const ItemController& item) {
    const std::optional<EquipmentBase> row = data.GetEquipmentBaseAtLevel(item.LevelItem);
    return row ? Description(item.TypeOfItem, *row) : "";
}

const char* Name(int type) {
    return IsType(type) ? GameManager::nameWeapon[static_cast<size_t>(type)] : "";
}

// Gives the centre of cell n, counted along the rows. With four columns, n = 5 is column 1 of row
// 1, so x is 1.5 steps and y is -1.5 steps.
Vec3 GridPosition(int n) {
    return {kGridStep * static_cast<float>(n % kGridColumns) + kGridStep / 2,
            -kGridStep / 2 - kGridStep * static_cast<float>(n / kGridColumns), 0};
}

// Never less than one row, even for 0 items. With four columns, 3 items give one row and 4 give
// two, so a full last row has a blank one under it.
float GridLength(int count) {
    return kGridStep * static_cast<float>(count / kGridColumns + 1);
}

// Returns ids and not pointers, because Attempt erases from ItemBags and pointers into that vector
// would go stale.
std::vector<int> BagFor(const Progress& progress, int slot) {
    std::vector<int> ids;
    for (const ItemController& item : progress.ItemBags)
        if (item.isUse == 0 && FitsSlot(item.TypeOfItem, slot)) ids.push_back(item.ItemID);
    return ids;
}

std::vector<int> FreeItems(const Progress& progress) {
    std::vector<int> ids;
    for (const ItemController& item : progress.ItemBags)
        if (item.isUse == 0) ids.push_back(item.ItemID);
    return ids;
}

// -1 stands for an empty slot as well as for an invalid hero or slot and a hero without a bag.
int SlotItem(const Progress& progress, int hero, int slot) {
    if (!ValidSlot(hero, slot)) return -1;
    const HeroesBag* bag = progress.BagOf(hero);
    return bag ? bag->Slot(slot) : -1;
}

// All checks come before the first write, so a false result leaves the progress unchanged. An item
// that is already worn is refused, even by the same hero, which keeps one item from being in two
// slots.
bool Equip(Progress& progress, int hero, int slot, int itemId) {
    if (!ValidSlot(hero, slot)) return false;
    HeroesBag* bag = progress.BagOf(hero);
    ItemController* item = progress.OwnedItem(itemId);
    if (!bag || !item || item->isUse != 0 || !FitsSlot(item->TypeOfItem, slot)) return false;
    int& held = bag->Slot(slot);
    // The item that was in the slot becomes free again before its id is overwritten; afterwards
    // nothing would tell which one it was.
    if (held != -1)
        if (ItemController* old = progress.OwnedItem(held)) old->isUse = 0;
    held = itemId;
    item->isUse = 1;
    return true;
}

// Clears the slot and frees the item, and returns the id it held. -1 means that nothing was taken
// off.
int TakeOff(Progress& progress, int hero, int slot) {
    if (!ValidSlot(hero, slot)) return -1;
    HeroesBag* bag = progress.BagOf(hero);
    if (!bag || bag->Slot(slot) == -1) return -1;
    const int id = bag->Slot(slot);
    bag->Slot(slot) = -1;
    if (ItemController* item = progress.OwnedItem(id)) item->isUse = 0;
    return id;
}

// The upper end of the roll in Attempt. kDifficultyBase runs from band 1 up, while pointUpgrade
// runs from band 4 down: band 2 reads index 1 of the first and index 2 of the second. Level 1 adds
// nothing to the base.
float MaxPointSuccess(const ItemController& item) {
    const int band = Band(item.TypeOfItem);
    return kDifficultyBase[static_cast<size_t>(band - 1)] +
           pointUpgrade[Step(band)] * static_cast<float>(item.LevelItem - 1);
}

float SacrificePoints(const ItemController& item) {
    const size_t i = Step(Band(item.TypeOfItem));
    return pointbaseUpgrade[i] + pointlevelUpgrade[i] * static_cast<float>(item.LevelItem - 1);
}

// The chance that the roll in Attempt succeeds: 30 points against a maximum of 120 give 0.25, and
// more points than the maximum still give 1. The check above the division also covers a maximum of
// 0.
float SuccessChance(float percentSuccess, float maxPointSuccess) {
    if (maxPointSuccess <= 0) return 1;
    return std::clamp(percentSuccess / maxPointSuccess, 0.0f, 1.0f);
}

bool IsTicked(const Progress& progress, int itemId) {
    const std::vector<int>& ticked = progress.idItemUpgrade;
    return std::find(ticked.begin(), ticked.end(), itemId) != ticked.end();
}

bool SetTicked(Progress& progress, int itemId) {
    std::vector<int>& ticked = progress.idItemUpgrade;
    if (static_cast<int>(ticked.size()) >= kSacrifices) return false;
    // The same call ticks and unticks: an id in the list is taken out, another one goes to its
    // end, so no id is in it twice.
    if (const auto at = std::find(ticked.begin(), ticked.end(), itemId); at != ticked.end())
        ticked.erase(at);
    else
        ticked.push_back(itemId);
    return true;
}

// Changes nothing in the progress; the result holds copies of the items, which Attempt must look
// up again. Despite its name, percentSuccess is a sum of points that gets its meaning only next to
// MaxPointSuccess.
Confirmed Confirm(const Progress& progress, int upgradedId) {
    Confirmed c;
    for (const int id : progress.idItemUpgrade) {
        if (c.countItem() >= kSacrifices) break;
        const ItemController* item = progress.OwnedItem(id);
        // A worn item or the item itself can never be spent.
        if (!item || item->isUse != 0 || id == upgradedId) continue;
        c.itemDedication.push_back(*item);
        c.percentSuccess += SacrificePoints(*item);
    }
    return c;
}

std::optional<Notice> NoticeFor(AttemptResult result) {
    switch (result) {
        case AttemptResult::FailedLost:
        case AttemptResult::FailedKept:
            return Notice::UpgradeItemFailed;
        case AttemptResult::TooFewItems:
            return Notice::ItemsTooFew;
        case AttemptResult::MaxLevel:
            return Notice::Max;
        case AttemptResult::NotEnoughCoins:
            return Notice::NotEnoughCoins;
        case AttemptResult::NotEnoughDiamonds:
            return Notice::NotEnoughDiamonds;
        // A success and a missing item have no notice, so the caller gets an empty result for
        // both.
        case AttemptResult::Upgraded:
        case AttemptResult::NoItem:
            break;
    }
    return std::nullopt;
}

// Every check that can refuse comes before the payment or is the payment itself, so a refused
// attempt costs nothing.
AttemptResult Attempt(Progress& progress, int upgradedId, Confirmed& confirmed, Pay pay) {
    ItemController* item = progress.OwnedItem(upgradedId);
    if (!item) return AttemptResult::NoItem;
    // A confirmed sacrifice that has since been worn or spent no longer counts.
    const auto stillFree = [&progress](const ItemController& s) {
        // Looks the item up by id, since the confirmed copy still shows the isUse of the moment it
        // was made.
        const ItemController* now = progress.OwnedItem(s.ItemID);
        return now && now->isUse == 0;
    };
    if (confirmed.countItem() < kSacrifices ||
        !std::all_of(confirmed.itemDedication.begin(), confirmed.itemDedication.end(), stillFree))
        return AttemptResult::TooFewItems;
    if (item->LevelItem >= kMaxLevel) return AttemptResult::MaxLevel;
    if (pay == Pay::Coin) {
        if (!progress.wallet.TryPay(Currency::Coin, kPriceCoin)) return AttemptResult::NotEnoughCoins;
    } else {
        if (!progress.wallet.TryPay(Currency::Diamond, kPriceDiamond))
            return AttemptResult::NotEnoughDiamonds;
    }
    // Rolls against the difficulty of the current level, so this must come before the level goes
    // up. With a maximum of 100 and 25 points, about one roll in four succeeds.
    const float r = Random::Range(0.0f, MaxPointSuccess(*item));
    const bool success = r <= confirmed.percentSuccess;
    if (success) item->LevelItem += 1;
    // A failure paid with diamonds leaves here, before the removal: the sacrifices, the ticks and
    // `confirmed` all stay, and the same set can be used for another attempt.
    if (!success && pay == Pay::Diamond) return AttemptResult::FailedKept;

    // Erasing moves the records in the vector, so `item` must not be used from here on.
    std::vector<ItemController>& bags = progress.ItemBags;
    for (const ItemController& spent : confirmed.itemDedication)
        std::erase_if(bags,
                      [&](const ItemController& i) { return i.ItemID == spent.ItemID && i.isUse == 0; });
    // The ticks and the confirmed copies name items that are now gone. With `confirmed` empty,
    // another call returns TooFewItems until a new choice is confirmed.
    progress.idItemUpgrade.clear();
    confirmed = {};
    return success ? AttemptResult::Upgraded : AttemptResult::FailedLost;
}

}  // namespace EquipmentRules
