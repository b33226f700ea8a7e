// The chest and item purchase rules without a scene: the roll tables, the tutorial's chests,
// payments taken together with the whole draw, and the frequencies of a seeded sample.
#include <gtest/gtest.h>

#include <array>

#include "engine/time/Random.h"
#include "meta/chest/ChestRules.h"
#include "support/RulesKit.h"

namespace {

using ChestRules::ChestReward;

// Checks the chest and item purchase rules directly on progress data, with the random source under
// control. Where a test needs a certain outcome it queues values with Random::Script, and the
// rules consume them in the order of their rolls; elsewhere the fixed seed makes the run
// repeatable. The Tutorial value in s selects the path: step 1 is the free chest, step 10 a fixed
// hero that is paid for, and step 11 the random draws. An empty result means refused, and then the
// progress must be unchanged.
class ChestRulesTest : public ::testing::Test, protected testkit::RulesProgress {
protected:
    // Script values left from an earlier test would be consumed before the seeded numbers, so they
    // are cleared first.
    void SetUp() override {
        Random::ClearScript();
        Random::InitState(5);
    }
    // Unused script values would otherwise steer the draws of whichever test runs next in this
    // process.
    void TearDown() override { Random::ClearScript(); }
};

TEST_F(ChestRulesTest, RollTablesSplitAtTheirBounds) {
    struct Case {
        int roll, type, tier;
        bool lowBand;
    };
    // The cases are the first and last roll of each band. Rolls 0-59 give coins, 60-89 a hero and
    // 90-99 diamonds; tier 1 covers 60-79 and tier 2 everything from 80; the low item band ends at
    // 29.
    for (const Case& c :
         {Case{0, 0, 0, true}, Case{29, 0, 0, true}, Case{30, 0, 0, false}, Case{59, 0, 0, false},
          Case{60, 2, 1, false}, Case{79, 2, 1, false}, Case{80, 2, 2, false}, Case{89, 2, 2, false},
          Case{90, 1, 2, false}, Case{99, 1, 2, false}}) {
        EXPECT_EQ(ChestRules::TypeForRoll(c.roll), c.type) << c.roll;
        EXPECT_EQ(ChestRules::TierForRoll(c.roll), c.tier) << c.roll;
        EXPECT_EQ(ChestRules::LowBandForRoll(c.roll), c.lowBand) << c.roll;
    }
}

TEST_F(ChestRulesTest, TheTutorialChestIsFreeAndUnlocksHeroOneWithOneStar) {
    s.Tutorial = 1;
    s.totalDiamond = 200;
    const auto draw = ChestRules::OpenChest(p, ChestRules::kDrawOne);
    ASSERT_TRUE(draw);
    ASSERT_EQ(draw->size(), 1u);
    const ChestReward& r = draw->front();
    EXPECT_EQ(r.type, ChestRules::kTypeHero);
    EXPECT_EQ(r.color, 0);
    EXPECT_EQ(r.idHr, 1);
    EXPECT_TRUE(r.newHero);
    EXPECT_EQ(ChestRules::RewardText(r), "Dwarf");
    EXPECT_EQ(s.totalDiamond, 200);
    EXPECT_EQ(s.levelHero[1], 1);
    EXPECT_EQ(s.levelStarHero[1], 1);
    // Moving on to step 2 is what keeps the free chest from being taken twice.
    EXPECT_EQ(s.Tutorial, 2);
}

TEST_F(ChestRulesTest, TheTutorialChestGivesSevenStonesWhenHeroOneIsOwned) {
    s.Tutorial = 1;
    // Any level above 0 means owned, so the draw turns into soul stones and leaves the hero's
    // level alone.
    s.levelHero[1] = 4;
    const auto draw = ChestRules::OpenChest(p, ChestRules::kDrawOne);
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->front().amount, 7);
    EXPECT_EQ(s.soulStone[1], 7);
    EXPECT_EQ(s.levelHero[1], 4);
    EXPECT_EQ(ChestRules::RewardText(draw->front()), "Soul Gem x7");
}

TEST_F(ChestRulesTest, OnlyTheTutorialsSingleDrawIsFree) {
    s.Tutorial = 1;
    s.totalDiamond = 200;
    // A ten-draw costs 1500 even at step 1. The refusal also keeps the step at 1, so the free
    // single draw is still available.
    EXPECT_FALSE(ChestRules::OpenChest(p, ChestRules::kDrawTen));
    EXPECT_EQ(s.totalDiamond, 200);
    EXPECT_EQ(s.Tutorial, 1);
}

TEST_F(ChestRulesTest, TheFirstDrawAfterTheTutorialGivesHeroSevenThenDrawsAreRandom) {
    s.Tutorial = 10;
    s.totalDiamond = 360;
    const auto first = ChestRules::OpenChest(p, ChestRules::kDrawOne);
    ASSERT_TRUE(first);
    // Hero 7 comes without any scripted roll, but unlike the chest of step 1 this draw is paid:
    // 360 - 180 = 180.
    EXPECT_EQ(first->front().idHr, 7);
    EXPECT_EQ(s.levelHero[7], 1);
    EXPECT_EQ(s.levelStarHero[7], 1);
    EXPECT_EQ(s.Tutorial, 11);
    EXPECT_EQ(s.totalDiamond, 180);

    Random::Script({0, 0});  // coins, tier 0
    const auto second = ChestRules::OpenChest(p, ChestRules::kDrawOne);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->front().type, ChestRules::kTypeCoin);
    EXPECT_EQ(s.totalDiamond, 0);
}

TEST_F(ChestRulesTest, AnOwnedHeroOfTierTwoGetsTwentyOneStonesAndHeroSixIsRedrawn) {
    s.Tutorial = 11;
    s.levelHero[3] = 2;
    s.totalDiamond = 180;
    Random::Script({60, 80, 6, 6, 3});  // hero, tier 2, hero 6 twice, then hero 3
    const auto draw = ChestRules::OpenChest(p, ChestRules::kDrawOne);
    ASSERT_TRUE(draw);
    const ChestReward& r = draw->front();
    EXPECT_EQ(r.idHr, 3);
    EXPECT_EQ(r.color, 2);
    // A tier 2 duplicate is worth 21 stones, against the 7 of the tutorial's tier 0 chest.
    EXPECT_EQ(s.soulStone[3], 21);
    EXPECT_EQ(ChestRules::RewardText(r), "Soul Gem x21");
}

TEST_F(ChestRulesTest, ATenDrawPaysOnceAndGrantsAllTenAtOnce) {
    s.Tutorial = 11;
    s.totalDiamond = 1600;
    const int coins = s.totalCoin;
    const auto draw = ChestRules::OpenChest(p, ChestRules::kDrawTen);
    ASSERT_TRUE(draw);
    ASSERT_EQ(draw->size(), 10u);
    int coinGain = 0, diamondGain = 0;
    for (const ChestReward& r : *draw) {
        if (r.type == ChestRules::kTypeCoin) coinGain += r.amount;
        if (r.type == ChestRules::kTypeDiamond) diamondGain += r.amount;
        if (r.type == ChestRules::kTypeHero) {
            EXPECT_NE(r.idHr, 6);
        }
    }
    EXPECT_EQ(s.totalCoin, coins + coinGain);
    // 1600 - 1500 leaves 100, and diamonds won in the same draw come on top.
    EXPECT_EQ(s.totalDiamond, 100 + diamondGain);
}

TEST_F(ChestRulesTest, TooFewDiamondsChangeNothing) {
    s.Tutorial = 11;
    // One short of 180 for both ways of drawing; 2999 below is one short of the item price.
    s.totalDiamond = 179;
    EXPECT_FALSE(ChestRules::OpenChest(p, ChestRules::kDrawOne));
    EXPECT_FALSE(ChestRules::DrawAgain(p, ChestRules::kDrawOne));
    s.totalDiamond = 2999;
    EXPECT_FALSE(ChestRules::BuyItems(p));
    EXPECT_EQ(s.totalDiamond, 2999);
    EXPECT_TRUE(s.ItemBags.empty());
    // The id counter must not move on a refusal either.
    EXPECT_EQ(s.countListItem, 0);
}

TEST_F(ChestRulesTest, TheItemPurchaseCreatesSixNewItemsOfTheTwoLowestBands) {
    s.totalDiamond = 3000;
    // The counter holds the next free id, so six items take 40 to 45 and leave it at 46.
    s.countListItem = 40;
    const auto items = ChestRules::BuyItems(p);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 6u);
    EXPECT_EQ(s.totalDiamond, 0);
    EXPECT_EQ(s.countListItem, 46);
    ASSERT_EQ(s.ItemBags.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const ItemController& item = s.ItemBags[i];
        EXPECT_EQ(item.ItemID, 40 + static_cast<int>(i));
        // The returned list and the bag must describe the same items in the same order, since the
        // reward view shows them by index.
        EXPECT_EQ(item.ItemID, (*items)[i].ItemID);
        EXPECT_EQ(item.TypeOfItem, (*items)[i].TypeOfItem);
        EXPECT_EQ(item.LevelItem, 1);
        EXPECT_EQ(item.isUse, 0);
    }
}

TEST_F(ChestRulesTest, ASeededSampleFollowsTheTables) {
    // With 20000 samples the standard deviation of a 0.6 share is about 0.0035, so a tolerance of
    // 0.015 leaves more than four of them.
    constexpr int kN = 20000;
    std::array<int, 3> types{}, tiers{};
    std::array<int, 11> heroes{};
    // Wider than the 19 types that may come up, so a wrong type up to 34 is counted and reported
    // instead of being written past the end.
    std::array<int, 35> items{};
    for (int i = 0; i < kN; ++i) {
        const ChestReward r = ChestRules::RandomAll();
        types[static_cast<size_t>(r.type)]++;
        tiers[static_cast<size_t>(r.color)]++;
        heroes[static_cast<size_t>(ChestRules::RandomHero())]++;
        items[static_cast<size_t>(ChestRules::RandomItemType())]++;
    }
    const auto share = [](int n) { return static_cast<double>(n) / kN; };
    constexpr double kTol = 0.015;
    EXPECT_NEAR(share(types[0]), 0.6, kTol);
    EXPECT_NEAR(share(types[2]), 0.3, kTol);
    EXPECT_NEAR(share(types[1]), 0.1, kTol);
    EXPECT_NEAR(share(tiers[0]), 0.6, kTol);
    EXPECT_NEAR(share(tiers[1]), 0.2, kTol);
    EXPECT_NEAR(share(tiers[2]), 0.2, kTol);
    EXPECT_EQ(heroes[6], 0);
    for (size_t h = 0; h < heroes.size(); ++h)
        if (h != 6) {
            // Ten of the eleven heroes share the draw equally, 0.1 each, because hero 6 is left
            // out.
            EXPECT_NEAR(share(heroes[h]), 0.1, kTol) << h;
        }
    int low = 0;
    for (size_t t = 0; t < items.size(); ++t) {
        if (t >= 19) {
            EXPECT_EQ(items[t], 0) << t;
        }
        if (t <= 10) low += items[t];
    }
    EXPECT_NEAR(share(low), 0.3, kTol);
    // Types 0-10 split the low band, 0.3 / 11 or about 0.027 each, and types 11-18 split the rest,
    // 0.7 / 8 = 0.0875. Such small shares need tighter tolerances to mean anything.
    EXPECT_NEAR(share(items[0]), 0.3 / 11, 0.006);
    EXPECT_NEAR(share(items[18]), 0.7 / 8, 0.008);
}

}  // namespace
