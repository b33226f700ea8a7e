#pragma once
// The two diamond sinks of the map, callable without a scene: the chest (a single draw for 180
// diamonds, ten for 1500) and the item purchase (six items of the two lowest bands for 3000).
//
// A purchase pays, draws and grants the whole draw in one step, so nothing that was paid for
// can be lost if the player leaves while the reward view is still revealing it; the views
// only show what these functions return. Every roll goes through the engine's Random, in the
// order of the reward tables: per reward the type, then the tier, then (for a hero) the hero.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "services/Notice.h"
#include "state/Records.h"

struct Progress;

namespace ChestRules {

/// Prices by draw (`numberItem` / the button's index): 0 single, 1 ten.
inline constexpr std::array<int, 2> price{180, 1500};
inline constexpr std::array<int, 2> kDrawCount{1, 10};
inline constexpr int kDrawOne = 0;
inline constexpr int kDrawTen = 1;

/// Reward types and what each tier pays.
inline constexpr int kTypeCoin = 0;
inline constexpr int kTypeDiamond = 1;
inline constexpr int kTypeHero = 2;
inline constexpr std::array<int, 3> numberCoin{100000, 200000, 500000};
inline constexpr std::array<int, 3> numberDiamond{100, 200, 300};
/// The hero a chest never gives (it is redrawn).
inline constexpr int kHeroNeverDrawn = 6;
/// Heroes of the tutorial's free chest and of the first draw after the tutorial.
inline constexpr int kTutorialHero = 1;
inline constexpr int kFirstHeroAfterTutorial = 7;

/// Tutorial steps these rules read and move on.
inline constexpr int kTutorialChest = 1;  // the free chest
inline constexpr int kTutorialChestDone = 2;
inline constexpr int kTutorialOver = 10;      // the next hero reward is index 7 ...
inline constexpr int kTutorialRewarded = 11;  // ... and then this

/// The item purchase.
inline constexpr int kItemPrice = 3000;
inline constexpr int kItemCount = 6;

/// The notice of a refused purchase (too few diamonds, the one refusal here).
inline constexpr Notice kRefusalNotice = Notice::NotEnoughDiamonds;

/// One chest reward, as granted.
struct ChestReward {
    int type = kTypeCoin;  // 0 coins, 1 diamonds, 2 hero
    int color = 0;         // tier 0..2
    int idHr = -1;         // the hero, for type 2
    int amount = 0;        // coins, diamonds or soul stones given; 0 for a new hero
    bool newHero = false;  // the hero was unlocked (with color + 1 stars)
};

/// Reward type roll (r in 0..99): coins below 60, hero below 90, diamonds above.
int TypeForRoll(int r);
/// Tier roll (r in 0..99): tier 0 below 60, tier 1 below 80, tier 2 above.
int TierForRoll(int r);
/// Item band roll (r in 0..99): below 30 a type from 0..10, otherwise from 11..18.
bool LowBandForRoll(int r);

/// `RandomAll`: one type roll and one tier roll.
ChestReward RandomAll();
/// `RandomHero`: 0..10, redrawn while it is 6.
int RandomHero();

/// Soul stones of a hero reward of tier `color` for an owned hero: 7, 14 or 21.
constexpr int SoulStonesOfTier(int color) {
    return 7 * color + 7;
}

/// Draws and grants the rewards of one draw (`numberItem` 0 single, 1 ten) without paying,
/// with the tutorial's rules (a single draw at step 1 or 10 is a tier-0 hero; a hero reward at
/// step 2 is hero 1, at step 10 hero 7 and the step becomes 11). Step 1 moves to 2 on a
/// single draw. Out-of-range `numberItem` draws nothing.
std::vector<ChestReward> DrawAndGrant(Progress& progress, int numberItem);

/// The chest panel's button (`checkChest`): pays price[idC] (the single draw is free at
/// tutorial step 1), draws and grants. None, nothing changed, without the diamonds.
std::optional<std::vector<ChestReward>> OpenChest(Progress& progress, int idC);
/// The reward view's draw-again button: pays and draws like OpenChest, never free.
std::optional<std::vector<ChestReward>> DrawAgain(Progress& progress, int numberItem);

/// The text shown on a reward: the amount, "Soul Gem x" + stones, or the new hero's name.
std::string RewardText(const ChestReward& reward);

/// `RandomAll` of the item view: one band roll, then the type inside the band.
int RandomItemType();
/// The item purchase (`OnclickGetItem`): takes 3000 diamonds and creates six new owned items
/// (level 1, not worn) with the drawn types, returned in order. None, nothing changed, without
/// the diamonds.
std::optional<std::vector<ItemController>> BuyItems(Progress& progress);

}  // namespace ChestRules
