// Totems: the diamond prices, the texts, the level-5 cap.
#include <gtest/gtest.h>

#include "meta/totem/TotemRules.h"
#include "support/RulesKit.h"

namespace {

using TotemRules::RaiseResult;

// Checks the totem rules on plain progress data, without the panel. Levels run from 1 to 5, and
// the price of the next raise is 50 times the current level. Each test sets diamonds or levels in
// s, calls the rules through p, and checks that a refused raise leaves s as it was.
class TotemRulesTest : public ::testing::Test, protected testkit::RulesProgress {};

TEST_F(TotemRulesTest, ANewPlayerSeesEveryTotemAtLevelOne) {
    for (int t = 0; t < TotemRules::kCount; ++t) {
        EXPECT_EQ(TotemRules::LevelText(p, t), "Lv:1");
        EXPECT_EQ(TotemRules::Price(p, t), 50);
    }
    EXPECT_EQ(TotemRules::PriceText(p, 0), "50");
    EXPECT_EQ(TotemRules::Description(p, 0), "MP increased by 20%");
    EXPECT_EQ(TotemRules::Description(p, 5),
              "Armor penetration of castle and crit chance of heroes increased by 6%");
}

TEST_F(TotemRulesTest, ExactlyFiftyDiamondsPayTheFirstRaise) {
    // One diamond short must change nothing, while exactly 50 is enough.
    s.totalDiamond = 49;
    EXPECT_EQ(TotemRules::Raise(p, 0), RaiseResult::NotEnoughDiamonds);
    EXPECT_EQ(s.totalDiamond, 49);
    EXPECT_EQ(s.levelTotem[0], 1);
    s.totalDiamond = 50;
    EXPECT_EQ(TotemRules::Raise(p, 0), RaiseResult::Raised);
    EXPECT_EQ(s.totalDiamond, 0);
    EXPECT_EQ(s.levelTotem[0], 2);
    EXPECT_EQ(TotemRules::Description(p, 0), "MP increased by 40%");
    EXPECT_EQ(TotemRules::PriceText(p, 0), "100");
}

TEST_F(TotemRulesTest, OneTotemToTheTopCostsFiveHundredThenStops) {
    // The four raises cost 500, so 100 of the 600 diamonds remain and must survive the refused
    // fifth raise.
    s.totalDiamond = 600;
    for (int price : {50, 100, 150, 200}) {
        EXPECT_EQ(TotemRules::Price(p, 3), price);
        ASSERT_EQ(TotemRules::Raise(p, 3), RaiseResult::Raised);
    }
    EXPECT_EQ(s.totalDiamond, 100);
    EXPECT_EQ(s.levelTotem[3], 5);
    // At the top the price is an empty optional rather than 0, so it cannot be taken for a free
    // raise.
    EXPECT_EQ(TotemRules::Price(p, 3), std::nullopt);
    EXPECT_EQ(TotemRules::PriceText(p, 3), "Max level");
    EXPECT_EQ(TotemRules::Description(p, 3), "Attack of castle and heroes increased by 25%");
    EXPECT_EQ(TotemRules::Raise(p, 3), RaiseResult::MaxLevel);
    EXPECT_EQ(s.totalDiamond, 100);
    EXPECT_EQ(s.levelTotem[3], 5);
}

TEST_F(TotemRulesTest, ADamagedSavedLevelIsNeitherFreeNorPastTheTable) {
    // A saved 0 is read as level 1, which gives the price 50 and the value 10%. A saved 12 is read
    // as level 5, so it cannot be raised and shows the top value.
    s.levelTotem[1] = 0;
    s.levelTotem[2] = 12;
    EXPECT_EQ(TotemRules::Price(p, 1), 50);
    EXPECT_EQ(TotemRules::Description(p, 1), "The speed of castle and heroes increased by 10%");
    EXPECT_EQ(TotemRules::Raise(p, 2), RaiseResult::MaxLevel);
    EXPECT_EQ(TotemRules::Description(p, 2), "Gold dropoed increased by 150%");
}

}  // namespace
