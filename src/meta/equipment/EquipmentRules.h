#pragma once
// Equipment between battles: which items a slot takes, wearing and taking off,
// how an item's level is drawn, and the item upgrade (ticking sacrifices, confirming them,
// paying and rolling), on the progress they are given. The panels call these and only draw the
// result; the campaign simulator calls the same functions.
//
// Kept everywhere: an owned item's isUse is 1 exactly while its ItemID stands in one hero's
// slot, and no ItemID stands in two slots.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "services/Notice.h"
#include "state/Records.h"

class DataService;
struct EquipmentBase;
struct Progress;

namespace EquipmentRules {

inline constexpr int kMaxLevel = 20;
inline constexpr int kSlotCount = HeroesBag::kSlotCount;
/// Types 0..10 go in slot 0 only (the special item that also acts in battle); the rest in
/// slots 1..5.
inline constexpr int kLastSpecialType = 10;

// ---- Bands, stars and texts --------------------------------------------------------------

/// Band 1..4 of a type: 0..10, 11..18, 19..26, 27..34.
int Band(int type);
/// The band's background sprite, "equipmentbg1".."equipmentbg4".
const char* Background(int type);
/// Whether slot 0..5 takes an item of this type.
bool FitsSlot(int type, int slot);

inline constexpr std::array<const char*, 4> colorStar{"eStar1", "eStar2", "eStar3", "eStar4"};
struct Stars {
    int count = 1;                  // 1..5 shown
    const char* sprite = "eStar1";  // all drawn with this one
};
/// Level L shows ((L - 1) mod 5) + 1 stars of colorStar[(L - 1) div 5]; a level outside
/// 1..20 is drawn as the nearest one.
Stars StarsOf(int level);

/// The item's effect text: desWeapon[type] with {0}, {1}, {2} filled from the level row, each
/// value times paramFollowItem[type] in float, written with at most 7 significant digits.
std::string Description(int type, const EquipmentBase& row);
/// The same for an owned item, reading its level row from the game database; empty when the
/// row is missing.
std::string Description(const DataService& data, const ItemController& item);
/// nameWeapon[type], or "" for an unknown type.
const char* Name(int type);

// ---- The bag grid ----------------------------------------------------------------------

inline constexpr int kGridColumns = 4;
inline constexpr float kGridStep = 1.2f;
/// Local position of the n-th icon (from 0) under the scroll content.
Vec3 GridPosition(int n);
/// The scroll content length for `count` icons.
float GridLength(int count);

/// ItemIDs of the free items (isUse 0) that slot 0..5 takes, in ItemBags order.
std::vector<int> BagFor(const Progress& progress, int slot);
/// ItemIDs of every free item, in ItemBags order (the sacrifice picker).
std::vector<int> FreeItems(const Progress& progress);

// ---- Wearing --------------------------------------------------------------------------

/// The ItemID in slot 0..5 of hero 0..10, or -1 (also for a hero or slot out of range).
int SlotItem(const Progress& progress, int hero, int slot);
/// Puts owned item `itemId` into slot `slot` of hero `hero`. The item must be free and of the
/// slot's band. An item already in that slot is released first (isUse 0), so nothing is lost.
/// Returns false, changing nothing, when any of that does not hold.
bool Equip(Progress& progress, int hero, int slot, int itemId);
/// Empties slot `slot` of hero `hero` and frees its item. Returns the ItemID taken off, or -1
/// when the slot was empty (or out of range).
int TakeOff(Progress& progress, int hero, int slot);

// ---- Upgrade ----------------------------------------------------------------------------

inline constexpr int kSacrifices = 5;
inline constexpr int kPriceCoin = 50000;
inline constexpr int kPriceDiamond = 100;

/// Entry b - 1 per band: the step of the difficulty per level is pointUpgrade[4 - b], the
/// points of a sacrifice pointbaseUpgrade[4 - b] + pointlevelUpgrade[4 - b] per level above 1.
inline constexpr std::array<float, 4> pointUpgrade{1, 2, 3, 4};
inline constexpr std::array<float, 4> pointbaseUpgrade{1, 2, 3, 5};
inline constexpr std::array<float, 4> pointlevelUpgrade{0.2f, 0.3f, 0.4f, 0.5f};
/// The fixed base of the difficulty by band 1..4.
inline constexpr std::array<float, 4> kDifficultyBase{5, 6, 8, 10};

/// How hard the item is to raise: the band's base plus its step per level above 1.
float MaxPointSuccess(const ItemController& item);
/// The points one sacrifice brings.
float SacrificePoints(const ItemController& item);
/// The chance that an attempt succeeds, min(1, points / difficulty), in 0..1.
float SuccessChance(float percentSuccess, float maxPointSuccess);

/// Ticks or unticks a free item in the progress's idItemUpgrade. With five ticked nothing changes
/// (neither a sixth tick nor an untick). Returns true when the list changed.
bool SetTicked(Progress& progress, int itemId);
/// Whether the item is ticked.
bool IsTicked(const Progress& progress, int itemId);

/// The sacrifices confirmed for one upgrade (the panel's countItem, itemDedication and
/// percentSuccess).
struct Confirmed {
    std::vector<ItemController> itemDedication;
    float percentSuccess = 0;
    int countItem() const { return static_cast<int>(itemDedication.size()); }
};
/// Confirms the ticked items, in tick order, for upgrading item `upgradedId`: the owned item of
/// each ticked id, skipping one that is no longer owned, is worn, or is the item itself.
Confirmed Confirm(const Progress& progress, int upgradedId);

enum class Pay { Coin, Diamond };
enum class AttemptResult {
    Upgraded,
    FailedLost,  // coins: the sacrifices are gone
    FailedKept,  // diamonds: the sacrifices stay confirmed
    TooFewItems,
    MaxLevel,
    NotEnoughCoins,
    NotEnoughDiamonds,
    NoItem,  // the item is no longer owned: nothing happens
};
/// The notice a result shows, if any ("Upgrade Item failed!" for a failure).
std::optional<Notice> NoticeFor(AttemptResult result);

/// One press of the coin or diamond button for owned item `upgradedId` with `confirmed`:
/// refuses with fewer than five sacrifices (or when one of them has since been worn or spent), at level 20 or
/// without the price; otherwise pays, draws r in [0, MaxPointSuccess] from the game's Random and succeeds
/// when r <= percentSuccess (level + 1). After a success or a failed coin attempt the sacrifices leave
/// ItemBags for good, idItemUpgrade is cleared and `confirmed` emptied; a failed diamond attempt keeps them.
AttemptResult Attempt(Progress& progress, int upgradedId, Confirmed& confirmed, Pay pay);

}  // namespace EquipmentRules
