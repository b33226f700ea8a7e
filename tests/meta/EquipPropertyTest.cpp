// Thousands of random sequences of wearing, taking off, ticking, confirming and upgrading on a
// seeded bag: after every step each owned item is worn exactly while one slot holds it, no item
// stands in two slots, and owned items disappear only as spent sacrifices.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "EquipTestSupport.h"
#include "meta/equipment/EquipmentRules.h"
#include "state/Progress.h"

namespace {

using equiptest::Own;
using equiptest::StoreFixture;
namespace R = EquipmentRules;

// Checks the wearing and upgrade rules by random play against the live store, with no panel open.
// Each sequence resets the store, fills a bag from its own seed and runs a fixed number of steps,
// keeping the chosen item and its confirmed sacrifices in local variables as a panel would. After
// a step, Invariant() compares slots and items in both directions, and the test checks the item
// count, the number of ticks and the levels. Refused actions are part of the play: they must leave
// everything consistent too.
class EquipProperty : public StoreFixture {
protected:
    /// Every slot entry names an owned item, no id twice, and isUse matches being in a slot.
    static ::testing::AssertionResult Invariant() {
        // Counts how many slots hold each item id, across all heroes.
        std::map<int, int> inSlots;
        for (const HeroesBag& bag : DataController::HeroesBag)
            for (int k = 0; k < HeroesBag::kSlotCount; ++k)
                if (bag.Slot(k) != -1) {
                    // The count is raised before the comparison, so the second slot naming the
                    // same id fails at once.
                    if (++inSlots[bag.Slot(k)] > 1)
                        return ::testing::AssertionFailure() << "item " << bag.Slot(k) << " in two slots";
                    const ItemController* item = DataController::GetListItemBagByID(bag.Slot(k));
                    // Ownership is checked before the band, because the band check reads the item.
                    if (!item)
                        return ::testing::AssertionFailure() << "slot names unowned item " << bag.Slot(k);
                    if (!R::FitsSlot(item->TypeOfItem, k))
                        return ::testing::AssertionFailure()
                               << "item " << item->ItemID << " in the wrong band";
                }
        // The reverse direction: an item marked as worn without a slot fails, and so does a worn
        // item whose mark is missing.
        for (const ItemController& item : DataController::ItemBags)
            if (item.isUse != (inSlots.count(item.ItemID) ? 1 : 0))
                return ::testing::AssertionFailure() << "item " << item.ItemID << " isUse " << item.isUse;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(EquipProperty, WearingAndUpgradingKeepEveryItemInOnePlaceAndLoseOnlySpentSacrifices) {
    constexpr int kSequences = 3000;
    constexpr int kSteps = 40;
    for (int seq = 0; seq < kSequences; ++seq) {
        // The framework runs SetUp once per test, so it is called again here to give each sequence
        // a fresh store.
        SetUp();
        // The local generator picks the actions and Random decides the upgrade rolls. Both are
        // seeded from the sequence number, so a reported failure can be replayed.
        std::mt19937 rng(static_cast<unsigned>(seq));
        Random::InitState(static_cast<uint64_t>(seq) + 1);
        // Gives 0 to n - 1. n must not be zero, which is why the callers check for empty lists
        // first.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        // Coins for eight attempts at 50000 and diamonds for eight at 100, so a sequence can run
        // out and meet the money refusals.
        GameManager::totalCoin = 400000;
        GameManager::totalDiamond = 800;
        // Types 0 to 34 cover all four bands, and levels 1 to 20 include items already at the top.
        for (int i = 0; i < 14; ++i) Own(pick(35), 1 + pick(20));

        // The panel's state: the item being upgraded and its confirmed sacrifices.
        int upgrading = -1;
        R::Confirmed confirmed;
        for (int step = 0; step < kSteps; ++step) {
            // Taken before the action, so that the size check below measures this step alone.
            const size_t owned = DataController::ItemBags.size();
            size_t spent = 0;
            const int hero = pick(11);
            const int slot = pick(6);
            const std::vector<int> free = R::FreeItems(Progress::Live());
            // Two of the seven outcomes lead to wearing, so it comes up twice as often as any
            // other action.
            switch (pick(7)) {
                case 0:
                case 1: {
                    const std::vector<int> bag = R::BagFor(Progress::Live(), slot);
                    // With nothing suitable in the bag, a free item of the wrong band is tried, or
                    // the unknown id 999 if no item is free. Both must be refused.
                    const int id = bag.empty() ? (free.empty() ? 999 : free[0])
                                               : bag[pick(static_cast<int>(bag.size()))];
                    // The result is ignored because a refusal is a valid outcome; the checks after
                    // the switch judge the state.
                    R::Equip(Progress::Live(), hero, slot, id);
                    break;
                }
                case 2:
                    R::TakeOff(Progress::Live(), hero, slot);
                    break;
                case 3:
                    // Opening the upgrade panel for a worn item (closing forgets the choice).
                    GameManager::idItemUpgrade.clear();
                    confirmed = {};
                    // An empty slot gives -1, which makes the confirm and attempt steps do nothing
                    // until a worn item is chosen.
                    upgrading = R::SlotItem(Progress::Live(), hero, slot);
                    break;
                case 4:
                    // An empty list would make pick divide by zero. Picking an item already ticked
                    // unticks it, unless five are ticked.
                    if (!free.empty())
                        R::SetTicked(Progress::Live(), free[pick(static_cast<int>(free.size()))]);
                    break;
                case 5:
                    if (upgrading != -1) confirmed = R::Confirm(Progress::Live(), upgrading);
                    break;
                case 6:
                    if (upgrading != -1) {
                        // Read before the attempt, because an attempt that spends the sacrifices
                        // also empties the confirmed set. Wearing and taking off may have happened
                        // since the confirm, so the attempt can meet items whose state has
                        // changed.
                        const int spendable = confirmed.countItem();
                        const R::AttemptResult r = R::Attempt(Progress::Live(), upgrading, confirmed,
                                                              pick(2) ? R::Pay::Coin : R::Pay::Diamond);
                        if (r == R::AttemptResult::Upgraded || r == R::AttemptResult::FailedLost)
                            spent = static_cast<size_t>(spendable);
                    }
                    break;
            }
            ASSERT_TRUE(Invariant()) << "sequence " << seq << " step " << step;
            // Spent stays zero for refusals and for a failed diamond roll, so in those cases no
            // item may be gone.
            ASSERT_EQ(DataController::ItemBags.size(), owned - spent)
                << "sequence " << seq << " step " << step;
            ASSERT_LE(GameManager::idItemUpgrade.size(), 5u);
            for (const ItemController& item : DataController::ItemBags)
                ASSERT_LE(item.LevelItem, R::kMaxLevel);
        }
    }
}

}  // namespace
