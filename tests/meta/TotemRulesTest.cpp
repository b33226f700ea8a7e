// Totems: the diamond prices, the texts, the level-5 cap.
#include "CastleTestSupport.h"
#include "meta/totem/TotemRules.h"

namespace {

using castletest::CastleFixture;
using TotemRules::RaiseResult;

class TotemRulesTest : public CastleFixture {};

TEST_F(TotemRulesTest, ANewPlayerSeesEveryTotemAtLevelOne) {
    for (int t = 0; t < TotemRules::kCount; ++t) {
        EXPECT_EQ(TotemRules::LevelText(t), "Lv:1");
        EXPECT_EQ(TotemRules::Price(t), 50);
    }
    EXPECT_EQ(TotemRules::PriceText(0), "50");
    EXPECT_EQ(TotemRules::Description(0), "MP increased by 20%");
    EXPECT_EQ(TotemRules::Description(5),
              "Armor penetration of castle and crit chance of heroes increased by 6%");
}

TEST_F(TotemRulesTest, ExactlyFiftyDiamondsPayTheFirstRaise) {
    GameManager::totalDiamond = 49;
    EXPECT_EQ(TotemRules::Raise(0), RaiseResult::NotEnoughDiamonds);
    EXPECT_EQ(GameManager::totalDiamond, 49);
    EXPECT_EQ(GameManager::levelTotem[0], 1);
    GameManager::totalDiamond = 50;
    EXPECT_EQ(TotemRules::Raise(0), RaiseResult::Raised);
    EXPECT_EQ(GameManager::totalDiamond, 0);
    EXPECT_EQ(GameManager::levelTotem[0], 2);
    EXPECT_EQ(TotemRules::Description(0), "MP increased by 40%");
    EXPECT_EQ(TotemRules::PriceText(0), "100");
}

TEST_F(TotemRulesTest, OneTotemToTheTopCostsFiveHundredThenStops) {
    GameManager::totalDiamond = 600;
    for (int price : {50, 100, 150, 200}) {
        EXPECT_EQ(TotemRules::Price(3), price);
        ASSERT_EQ(TotemRules::Raise(3), RaiseResult::Raised);
    }
    EXPECT_EQ(GameManager::totalDiamond, 100);
    EXPECT_EQ(GameManager::levelTotem[3], 5);
    EXPECT_EQ(TotemRules::Price(3), std::nullopt);
    EXPECT_EQ(TotemRules::PriceText(3), "Max level");
    EXPECT_EQ(TotemRules::Description(3), "Attack of castle and heroes increased by 25%");
    EXPECT_EQ(TotemRules::Raise(3), RaiseResult::MaxLevel);
    EXPECT_EQ(GameManager::totalDiamond, 100);
    EXPECT_EQ(GameManager::levelTotem[3], 5);
}

TEST_F(TotemRulesTest, ADamagedSavedLevelIsNeitherFreeNorPastTheTable) {
    GameManager::levelTotem[1] = 0;
    GameManager::levelTotem[2] = 12;
    EXPECT_EQ(TotemRules::Price(1), 50);
    EXPECT_EQ(TotemRules::Description(1), "The speed of castle and heroes increased by 10%");
    EXPECT_EQ(TotemRules::Raise(2), RaiseResult::MaxLevel);
    EXPECT_EQ(TotemRules::Description(2), "Gold dropoed increased by 150%");
}

}  // namespace
