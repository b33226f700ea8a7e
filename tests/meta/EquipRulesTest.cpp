// The equipment rules without any panel: bands and slots, stars, texts, the bag grid, wearing and
// taking off, and the upgrade with its sacrifices, refusals and roll.
#include <gtest/gtest.h>

#include <tuple>

#include "EquipTestSupport.h"
#include "data/TableRecords.h"
#include "meta/equipment/EquipmentRules.h"
#include "state/Progress.h"
#include "state/SaveRepair.h"
#include "support/RulesKit.h"

namespace {

using equiptest::Own;
using equiptest::Owned;
using equiptest::StoreFixture;
namespace R = EquipmentRules;

// Pins the equipment rules down by calling them directly. The first tests check pure functions
// against tables of edge values: stars, bands, grid, texts and chance. The wearing tests then work
// on a fresh store, reading results back through the slots, the bags and each item's mark. The
// upgrade tests follow the order the rules need: own items, tick sacrifices, confirm them, then
// attempt, which pays, rolls and empties the confirmed set when the sacrifices are spent. Scripted
// or seeded draws make the rolls repeatable.
TEST(EquipRules, StarsByLevel) {
    // Stars restart every five levels and the sprite moves on. Level 7 is the second level of the
    // second group, so two eStar2; level 15 closes the third group with five eStar3.
    const std::vector<std::tuple<int, int, std::string>> cases{
        {1, 1, "eStar1"},  {5, 5, "eStar1"},  {6, 1, "eStar2"}, {7, 2, "eStar2"},
        {15, 5, "eStar3"}, {16, 1, "eStar4"}, {20, 5, "eStar4"}};
    for (const auto& [level, count, sprite] : cases) {
        const R::Stars s = R::StarsOf(level);
        EXPECT_EQ(s.count, count) << level;
        EXPECT_EQ(std::string(s.sprite), sprite) << level;
    }
}

TEST(EquipRules, BandsBackgroundsAndSlots) {
    // The first and last type of each band: 0 to 10, 11 to 18, 19 to 26 and 27 to 34.
    const std::vector<std::tuple<int, int, std::string>> cases{
        {0, 1, "equipmentbg1"},  {10, 1, "equipmentbg1"}, {11, 2, "equipmentbg2"}, {18, 2, "equipmentbg2"},
        {19, 3, "equipmentbg3"}, {26, 3, "equipmentbg3"}, {27, 4, "equipmentbg4"}, {34, 4, "equipmentbg4"}};
    for (const auto& [type, band, bg] : cases) {
        EXPECT_EQ(R::Band(type), band) << type;
        EXPECT_EQ(std::string(R::Background(type)), bg) << type;
        // Slot index 0 takes band 1 and nothing else; indices 1 to 5 take the other three bands
        // without distinction.
        EXPECT_EQ(R::FitsSlot(type, 0), band == 1) << type;
        for (int slot = 1; slot < 6; ++slot) EXPECT_EQ(R::FitsSlot(type, slot), band > 1) << type;
    }
    // One past the last type, one before the first, and one past the last slot: out-of-range input
    // is refused.
    EXPECT_FALSE(R::FitsSlot(35, 1));
    EXPECT_FALSE(R::FitsSlot(-1, 0));
    EXPECT_FALSE(R::FitsSlot(3, 6));
}

TEST(EquipRules, GridPositionsAndLength) {
    EXPECT_FLOAT_EQ(R::GridPosition(0).x, 0.6f);
    EXPECT_FLOAT_EQ(R::GridPosition(0).y, -0.6f);
    // Four columns at a pitch of 1.2: index 3 sits at 0.6 + 3 x 1.2 = 4.2, still in the first row.
    EXPECT_FLOAT_EQ(R::GridPosition(3).x, 4.2f);
    EXPECT_FLOAT_EQ(R::GridPosition(3).y, -0.6f);
    const Vec3 fifth = R::GridPosition(4);
    EXPECT_FLOAT_EQ(fifth.x, 0.6f);
    EXPECT_FLOAT_EQ(fifth.y, -1.8f);
    // The argument acts as the index of the last item, not as a count: index 3 still needs one
    // row, index 4 begins a second.
    EXPECT_FLOAT_EQ(R::GridLength(0), 1.2f);
    EXPECT_FLOAT_EQ(R::GridLength(3), 1.2f);
    EXPECT_FLOAT_EQ(R::GridLength(4), 2.4f);
}

TEST(EquipRules, DescriptionsFillEachValueTimesTheTypesMultiplier) {
    // Round numbers make each type's multiplier easy to read from the text.
    EquipmentBase row;
    row.addHp = 200;
    row.attack = 100;
    row.defense = 100;
    row.armorpenetration = 2.5f;
    row.avoid = 1.5f;
    row.critrate = 3;
    // 0.825f x 100 is 82.4999988 in float and is written "82.5".
    EXPECT_EQ(R::Description(0, row), "Defense of Castle + 82.5 \nHP of Castle + 165 \nRestore HP Castle");
    // Multiplier 0.65: 100 gives 65 and 2.5 gives 1.625. The enemy's defense is written with a
    // minus sign.
    EXPECT_EQ(R::Description(12, row),
              "Attack of Heroes + 65 \nArmor Penetration of Heroes + 1.625 \nDefense of Enemy - 65");
    EXPECT_EQ(R::Description(21, row), "Push Back the Enemy + 2.5");
    // Dodge is 1.5 x 1.3 = 1.95, and the crit chance on the next line is 3 x 0.75 = 2.25.
    EXPECT_EQ(R::Description(17, row), "Dodge of castle + 1.95");
    EXPECT_EQ(R::Description(23, row), "Crit chance of Heroes + 2.25");
    // A type past the table gives an empty text rather than an error.
    EXPECT_EQ(R::Description(35, row), "");
}

class EquipWearing : public StoreFixture {};

TEST_F(EquipWearing, TheBagOfSlotOneHoldsFreeSpecialItemsAndTheOthersTheRest) {
    const int special = Own(3);
    const int ring = Own(20);
    const int worn = Own(5);
    const int vest = Own(33);
    // A second band 1 item, worn below, so the bag must leave it out for being worn and not for
    // its band.
    ASSERT_TRUE(R::Equip(Progress::Live(), 0, 0, worn));
    EXPECT_EQ(R::BagFor(Progress::Live(), 0), (std::vector<int>{special}));
    for (int slot = 1; slot < 6; ++slot)
        EXPECT_EQ(R::BagFor(Progress::Live(), slot), (std::vector<int>{ring, vest}));
    // Free items are listed across bands in the order they were gained.
    EXPECT_EQ(R::FreeItems(Progress::Live()), (std::vector<int>{special, ring, vest}));
}

TEST_F(EquipWearing, TakeOffFreesTheItemAndItCanBeWornAgain) {
    const int id = Own(16);
    ASSERT_TRUE(R::Equip(Progress::Live(), 2, 3, id));
    EXPECT_EQ(R::SlotItem(Progress::Live(), 2, 3), id);
    EXPECT_EQ(Owned(id).isUse, 1);
    // The one owned item is worn, so the bag for its slot is empty.
    EXPECT_TRUE(R::BagFor(Progress::Live(), 3).empty());

    // Taking off returns the id it freed, and -1 when the slot held nothing.
    EXPECT_EQ(R::TakeOff(Progress::Live(), 2, 3), id);
    EXPECT_EQ(R::SlotItem(Progress::Live(), 2, 3), -1);
    EXPECT_EQ(Owned(id).isUse, 0);
    // Freed from slot index 3, the item is offered for index 1 as well, since bands 2 to 4 share
    // those slots.
    EXPECT_EQ(R::BagFor(Progress::Live(), 1), (std::vector<int>{id}));
    EXPECT_EQ(R::TakeOff(Progress::Live(), 2, 3), -1) << "an empty slot gives nothing";

    ASSERT_TRUE(R::Equip(Progress::Live(), 4, 1, id));
    EXPECT_EQ(R::SlotItem(Progress::Live(), 4, 1), id);
    EXPECT_EQ(Owned(id).isUse, 1);
}

TEST_F(EquipWearing, AnOccupiedSlotReleasesItsItemBeforeTheNewOneTakesIt) {
    const int first = Own(12);
    const int second = Own(30);
    ASSERT_TRUE(R::Equip(Progress::Live(), 0, 2, first));
    // Equip handles the swap itself; no separate TakeOff call is needed before it.
    ASSERT_TRUE(R::Equip(Progress::Live(), 0, 2, second));
    EXPECT_EQ(R::SlotItem(Progress::Live(), 0, 2), second);
    // If the old item kept its mark it would be in no slot and in no bag, out of the player's
    // reach.
    EXPECT_EQ(Owned(first).isUse, 0);
    EXPECT_EQ(Owned(second).isUse, 1);
    EXPECT_EQ(R::BagFor(Progress::Live(), 2), (std::vector<int>{first}));
}

TEST_F(EquipWearing, RefusesWornItemsWrongBandsAndUnknownItems) {
    const int worn = Own(14);
    const int special = Own(1);
    ASSERT_TRUE(R::Equip(Progress::Live(), 0, 1, worn));
    EXPECT_FALSE(R::Equip(Progress::Live(), 1, 1, worn)) << "one item, one slot";
    EXPECT_FALSE(R::Equip(Progress::Live(), 0, 2, worn)) << "nor a second slot of the same hero";
    EXPECT_FALSE(R::Equip(Progress::Live(), 0, 1, special)) << "types 0..10 go in slot 1 only";
    // Refused on two grounds: the item is already worn, and band 2 does not fit slot index 0.
    EXPECT_FALSE(R::Equip(Progress::Live(), 0, 0, worn));
    EXPECT_FALSE(R::Equip(Progress::Live(), 0, 0, 999));
    // Heroes run from 0 to 10 and slots from 0 to 5, so 11 and 6 are the first values out of
    // range.
    EXPECT_FALSE(R::Equip(Progress::Live(), 11, 0, special));
    EXPECT_FALSE(R::Equip(Progress::Live(), 0, 6, special));
    // The refusals must leave no trace: the worn item keeps its slot, the other hero gets nothing
    // and the special item stays free.
    EXPECT_EQ(R::SlotItem(Progress::Live(), 0, 1), worn);
    EXPECT_EQ(R::SlotItem(Progress::Live(), 1, 1), -1);
    EXPECT_EQ(Owned(special).isUse, 0);
}

TEST_F(EquipWearing, SettlingADamagedSaveLeavesEveryItemInOnePlaceWithItsMark) {
    const int twice = Own(13);
    const int lostMark = Own(2);
    const int markOnly = Own(25);
    // The IDItem fields count from one and the slot functions from zero, so IDItem2 is slot index
    // 1 and IDItem3 is index 2.
    DataController::HeroesBag[0].IDItem2 = twice;
    DataController::HeroesBag[4].IDItem3 = twice;
    // This item sits in a slot but its mark is left at 0, the opposite damage to markOnly below.
    DataController::HeroesBag[1].IDItem1 = lostMark;
    DataController::GetListItemBagByID(twice)->isUse = 1;
    DataController::GetListItemBagByID(markOnly)->isUse = 1;
    // Three repairs: the second slot holding the same item is emptied, the missing mark is set and
    // the mark without a slot is cleared.
    EXPECT_EQ(SaveRepair::SettleWearing(), 3);
    // The lower-numbered hero keeps an item found in two places.
    EXPECT_EQ(R::SlotItem(Progress::Live(), 0, 1), twice);
    EXPECT_EQ(R::SlotItem(Progress::Live(), 4, 2), -1);
    EXPECT_EQ(Owned(twice).isUse, 1);
    EXPECT_EQ(Owned(lostMark).isUse, 1);
    EXPECT_EQ(Owned(markOnly).isUse, 0);
    EXPECT_EQ(R::BagFor(Progress::Live(), 1), (std::vector<int>{markOnly}));
    // A second pass finds nothing to mend, so running the repair on a sound store changes nothing.
    EXPECT_EQ(SaveRepair::SettleWearing(), 0);
}

class EquipUpgrade : public StoreFixture {
protected:
    /// An item worn by hero 0 and five free sacrifices, all ticked and confirmed.
    R::Confirmed Prepare(int type, int level, int sacrificeType, int sacrificeLevel = 1) {
        // Band 1 targets must go in slot index 0 and all others elsewhere, hence the choice of
        // slot by type in the next line.
        target_ = Own(type, level);
        EXPECT_TRUE(R::Equip(Progress::Live(), 0, type <= 10 ? 0 : 1, target_));
        // SetTicked is a toggle, so each id is passed once. EXPECT is used because fatal
        // assertions need a void function.
        for (int i = 0; i < 5; ++i) {
            sacrifices_.push_back(Own(sacrificeType, sacrificeLevel));
            EXPECT_TRUE(R::SetTicked(Progress::Live(), sacrifices_.back()));
        }
        // Confirm reads the ticks, so it has to come after the loop.
        return R::Confirm(Progress::Live(), target_);
    }
    bool AnySacrificeOwned() const {
        for (int id : sacrifices_)
            if (DataController::GetListItemBagByID(id)) return true;
        return false;
    }
    int target_ = -1;
    // Prepare appends to this list, so a test that calls it more than once must clear it in
    // between.
    std::vector<int> sacrifices_;
};

TEST_F(EquipUpgrade, DifficultyAndPointsByBandAndLevel) {
    // Difficulty grows by 4, 3, 2 and 1 per level for bands 1 to 4, and points by 0.5, 0.4, 0.3
    // and 0.2. For type 30 at level 20 that is 10 + 19 = 29 and 1 + 19 x 0.2 = 4.8.
    const std::vector<std::tuple<int, int, float, float>> cases{
        {5, 1, 5, 5},  {5, 6, 25, 7.5f},  {15, 1, 6, 3},  {15, 3, 12, 3.8f},
        {22, 1, 8, 2}, {22, 4, 14, 2.9f}, {30, 1, 10, 1}, {30, 20, 29, 4.8f}};
    for (const auto& [type, level, difficulty, points] : cases) {
        const ItemController item = ItemController::Create(0, type, level, 0);
        EXPECT_FLOAT_EQ(R::MaxPointSuccess(item), difficulty) << type << " " << level;
        EXPECT_FLOAT_EQ(R::SacrificePoints(item), points) << type << " " << level;
    }
}

TEST(EquipRules, SuccessChanceIsThePointsShareOfTheDifficultyAtMostOne) {
    // 25 points against 5 would be five times the difficulty; the result is capped at 1.
    EXPECT_FLOAT_EQ(R::SuccessChance(25, 5), 1);
    EXPECT_FLOAT_EQ(R::SuccessChance(5, 10), 0.5f);
    EXPECT_FLOAT_EQ(R::SuccessChance(0, 10), 0);
}

TEST_F(EquipUpgrade, FiveBandOneSacrificesAlwaysRaiseABandOneItemOfLevelOne) {
    // Many seeds, because the claim is that no draw can fail when the points exceed the
    // difficulty.
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        SetUp();
        Random::InitState(seed);
        // Exactly one attempt's price, which also shows that having just enough is accepted.
        GameManager::totalCoin = R::kPriceCoin;
        R::Confirmed c = Prepare(4, 1, 3);
        // Five sacrifices of 5 points each, against a difficulty of 5.
        EXPECT_FLOAT_EQ(c.percentSuccess, 25);
        ASSERT_EQ(R::Attempt(Progress::Live(), target_, c, R::Pay::Coin), R::AttemptResult::Upgraded);
        EXPECT_EQ(Owned(target_).LevelItem, 2);
        EXPECT_EQ(GameManager::totalCoin, 0);
        EXPECT_FALSE(AnySacrificeOwned());
        EXPECT_TRUE(GameManager::idItemUpgrade.empty());
        // The attempt empties the caller's confirmed set, so the spent ids cannot be offered
        // again.
        EXPECT_EQ(c.countItem(), 0);
        // Ids from this round must not be looked up in the next round's store, where they could
        // belong to new items.
        sacrifices_.clear();
    }
}

TEST_F(EquipUpgrade, PaysTheCoinPriceOnSuccess) {
    GameManager::totalCoin = 60000;
    R::Confirmed c = Prepare(4, 1, 3);
    ASSERT_EQ(R::Attempt(Progress::Live(), target_, c, R::Pay::Coin), R::AttemptResult::Upgraded);
    EXPECT_EQ(GameManager::totalCoin, 10000);
    // The five sacrifices are gone and the target alone remains.
    EXPECT_EQ(DataController::ItemBags.size(), 1u);
}

TEST_F(EquipUpgrade, AFailedCoinAttemptConsumesTheSacrifices) {
    GameManager::totalCoin = 50000;
    R::Confirmed c = Prepare(30, 1, 30);  // 5 points against 10
    // A draw of 7.5 is above the 5 points, so the roll fails.
    Random::Script({7.5});
    // With coins, a failure costs both the price and the sacrifices; the target itself keeps its
    // level.
    ASSERT_EQ(R::Attempt(Progress::Live(), target_, c, R::Pay::Coin), R::AttemptResult::FailedLost);
    EXPECT_EQ(testkit::NoticeNumber(R::NoticeFor(R::AttemptResult::FailedLost)), 14);
    EXPECT_EQ(Owned(target_).LevelItem, 1);
    EXPECT_EQ(GameManager::totalCoin, 0);
    EXPECT_FALSE(AnySacrificeOwned());
    EXPECT_EQ(c.countItem(), 0);
    EXPECT_TRUE(GameManager::idItemUpgrade.empty());
}

TEST_F(EquipUpgrade, AFailedDiamondAttemptKeepsTheSacrificesForAnotherRoll) {
    GameManager::totalDiamond = 200;
    R::Confirmed c = Prepare(30, 1, 30);
    // Draws on either side of the limit: 5.01 just misses 5 points, and 5.0 just meets them.
    Random::Script({5.01, 5.0});
    ASSERT_EQ(R::Attempt(Progress::Live(), target_, c, R::Pay::Diamond), R::AttemptResult::FailedKept);
    EXPECT_EQ(GameManager::totalDiamond, 100);
    EXPECT_EQ(c.countItem(), 5);
    // The ticks and the confirmed set both survive, so the second attempt can use the same set
    // without a new Confirm.
    EXPECT_EQ(GameManager::idItemUpgrade.size(), 5u);
    for (int id : sacrifices_) EXPECT_NE(DataController::GetListItemBagByID(id), nullptr);

    // The same five roll again for another 100 diamonds; a draw equal to the points succeeds.
    ASSERT_EQ(R::Attempt(Progress::Live(), target_, c, R::Pay::Diamond), R::AttemptResult::Upgraded);
    EXPECT_EQ(GameManager::totalDiamond, 0);
    EXPECT_EQ(Owned(target_).LevelItem, 2);
    EXPECT_FALSE(AnySacrificeOwned());
}

TEST_F(EquipUpgrade, RefusalsPayNothingAndKeepEverything) {
    struct Case {
        int coins, diamonds, level, sacrifices;
        R::Pay pay;
        R::AttemptResult result;
        int notice;
    };
    // Each case breaks one condition and satisfies the rest, so the result names that condition.
    // 49999 coins and 99 diamonds are one short of the price.
    const std::vector<Case> cases{
        {100000, 500, 1, 4, R::Pay::Coin, R::AttemptResult::TooFewItems, 2},
        {100000, 500, 20, 5, R::Pay::Diamond, R::AttemptResult::MaxLevel, 4},
        {49999, 500, 1, 5, R::Pay::Coin, R::AttemptResult::NotEnoughCoins, 5},
        {100000, 99, 1, 5, R::Pay::Diamond, R::AttemptResult::NotEnoughDiamonds, 6},
    };
    for (const Case& k : cases) {
        // Clears the items and ticks of the previous case before the next is built.
        SetUp();
        GameManager::totalCoin = k.coins;
        GameManager::totalDiamond = k.diamonds;
        const int target = Own(2, k.level);
        for (int i = 0; i < k.sacrifices; ++i) R::SetTicked(Progress::Live(), Own(3));
        R::Confirmed c = R::Confirm(Progress::Live(), target);
        EXPECT_EQ(R::Attempt(Progress::Live(), target, c, k.pay), k.result);
        EXPECT_EQ(testkit::NoticeNumber(R::NoticeFor(k.result)), k.notice);
        EXPECT_EQ(GameManager::totalCoin, k.coins);
        EXPECT_EQ(GameManager::totalDiamond, k.diamonds);
        EXPECT_EQ(Owned(target).LevelItem, k.level);
        // A refused attempt leaves the confirmed set as it was, unlike one that spends it.
        EXPECT_EQ(c.countItem(), k.sacrifices);
        EXPECT_EQ(DataController::ItemBags.size(), static_cast<size_t>(k.sacrifices + 1));
    }
}

TEST_F(EquipUpgrade, ConfirmingTwiceCountsTheTickedItemsOnce) {
    const int target = Own(2);
    R::SetTicked(Progress::Live(), Own(3));
    R::SetTicked(Progress::Live(), Own(3));
    R::Confirmed c = R::Confirm(Progress::Live(), target);
    // Confirm builds its set anew from the ticks instead of adding to an earlier one; otherwise
    // the count would be four.
    c = R::Confirm(Progress::Live(), target);
    EXPECT_EQ(c.countItem(), 2);
    // Ten points already cover the difficulty of 5, yet the attempt is refused below: five items
    // are required whatever the chance.
    EXPECT_FLOAT_EQ(c.percentSuccess, 10);
    GameManager::totalCoin = 100000;
    EXPECT_EQ(R::Attempt(Progress::Live(), target, c, R::Pay::Coin), R::AttemptResult::TooFewItems);
}

TEST_F(EquipUpgrade, FiveTickedItemsFreezeTheChoice) {
    std::vector<int> ids;
    for (int i = 0; i < 6; ++i) ids.push_back(Own(11));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(R::SetTicked(Progress::Live(), ids[i]));
    // Calling SetTicked on a ticked item removes it, and this still returns true because the list
    // changed.
    EXPECT_TRUE(R::SetTicked(Progress::Live(), ids[0])) << "an untick below five";
    EXPECT_FALSE(R::IsTicked(Progress::Live(), ids[0]));
    EXPECT_TRUE(R::SetTicked(Progress::Live(), ids[4]));
    EXPECT_TRUE(R::SetTicked(Progress::Live(), ids[0]));
    // An item that is unticked and ticked again goes to the end of the list and does not regain
    // its old place.
    EXPECT_EQ(GameManager::idItemUpgrade, (std::vector<int>{ids[1], ids[2], ids[3], ids[4], ids[0]}));
    // With five ticked, both adding and removing are refused and return false.
    EXPECT_FALSE(R::SetTicked(Progress::Live(), ids[5])) << "no sixth tick";
    EXPECT_FALSE(R::SetTicked(Progress::Live(), ids[1])) << "and no untick at five";
    EXPECT_EQ(GameManager::idItemUpgrade.size(), 5u);
}

TEST_F(EquipUpgrade, AWornItemOrTheItemItselfIsNeverASacrifice) {
    const int target = Own(2);
    const int worn = Own(12);
    ASSERT_TRUE(R::Equip(Progress::Live(), 0, 0, target));
    ASSERT_TRUE(R::Equip(Progress::Live(), 1, 1, worn));
    // The list is written directly, bypassing SetTicked, so that Confirm has to do the filtering:
    // the target, a worn item, one valid sacrifice and an unknown id.
    GameManager::idItemUpgrade = {target, worn, Own(3), 999};
    const R::Confirmed c = R::Confirm(Progress::Live(), target);
    EXPECT_EQ(c.countItem(), 1);
    // The single valid sacrifice is band 1 at level 1, worth 5 points.
    EXPECT_FLOAT_EQ(c.percentSuccess, 5);
}

}  // namespace
