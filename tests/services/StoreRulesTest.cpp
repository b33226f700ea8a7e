// The store's rules without any panel: the product grants and the month cards' day counting.
#include <gtest/gtest.h>

#include <limits>

#include "StoreTestSupport.h"
#include "services/store/IapController.h"
#include "services/store/MonthCardRules.h"
#include "state/GameManager.h"

namespace {

using Look = MonthCardRules::Look;

class StoreRulesTest : public testing::Test {
protected:
    void SetUp() override { GameManager::ResetToDefaults(); }
    void TearDown() override { GameManager::ResetToDefaults(); }
    static constexpr DateTimeValue kToday{.year = 2026, .month = 4, .day = 10};
};

TEST_F(StoreRulesTest, CurrencyProductsGrantTheirAmounts) {
    struct Case {
        const char* name;
        int coins, diamonds;
    };
    for (const Case c :
         {Case{"1500 Coins", 1500000, 0}, Case{"9000 Coins", 9000000, 0}, Case{"20000 Coins", 20000000, 0},
          Case{"250 Diamonds", 0, 250}, Case{"1500 Diamonds", 0, 1500}, Case{"3500 Diamonds", 0, 3500}}) {
        GameManager::ResetToDefaults();
        EXPECT_TRUE(IapController::Grant(c.name, kToday)) << c.name;
        EXPECT_EQ(GameManager::totalCoin, 5000 + c.coins) << c.name;
        EXPECT_EQ(GameManager::totalDiamond, 200 + c.diamonds) << c.name;
        EXPECT_EQ(GameManager::MonthCardBonus, (std::array<int, 2>{0, 0})) << c.name;
        EXPECT_EQ(GameManager::key_Pack, (std::array<int, 2>{0, 0})) << c.name;
    }
}

TEST_F(StoreRulesTest, GrantsSaturateInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    GameManager::totalCoin = kMax - 10;
    GameManager::totalDiamond = kMax - 1;
    EXPECT_TRUE(IapController::Grant("9000 Coins", kToday));
    EXPECT_TRUE(IapController::Grant("Destiny Package", kToday));
    EXPECT_EQ(GameManager::totalCoin, kMax);
    EXPECT_EQ(GameManager::totalDiamond, kMax);
}

TEST_F(StoreRulesTest, MonthCardsStampTodayAndClearTheirClaim) {
    GameManager::countDayMonthCard = {95, 97};
    GameManager::MonthCardBonus = {70, 71};
    EXPECT_TRUE(IapController::Grant("Fantastic Card", kToday));
    EXPECT_EQ(GameManager::MonthCardBonus, (std::array<int, 2>{70, 100}));
    EXPECT_EQ(GameManager::countDayMonthCard, (std::array<int, 2>{95, 0}));
    EXPECT_TRUE(IapController::Grant("Normal Card", kToday));
    EXPECT_EQ(GameManager::MonthCardBonus, (std::array<int, 2>{100, 100}));
    EXPECT_EQ(GameManager::countDayMonthCard, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(GameManager::totalCoin, 5000);
    EXPECT_EQ(GameManager::totalDiamond, 200);
}

TEST_F(StoreRulesTest, PacksUnlockTheirHeroAtFiveStarsAndKeepALevelReached) {
    GameManager::levelHero[3] = 12;
    GameManager::levelStarHero[3] = 2;
    EXPECT_TRUE(IapController::Grant("Aasimar Package", kToday));
    EXPECT_EQ(GameManager::levelHero[3], 12);
    EXPECT_EQ(GameManager::levelStarHero[3], 5);
    EXPECT_EQ(GameManager::key_Pack, (std::array<int, 2>{1, 0}));
    EXPECT_EQ(GameManager::totalCoin, 5000 + 100000);
    EXPECT_EQ(GameManager::totalDiamond, 200 + 100);

    ASSERT_EQ(GameManager::levelHero[6], 0);
    EXPECT_TRUE(IapController::Grant("Destiny Package", kToday));
    EXPECT_EQ(GameManager::levelHero[6], 1);
    EXPECT_EQ(GameManager::levelStarHero[6], 5);
    EXPECT_EQ(GameManager::key_Pack, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(GameManager::totalCoin, 5000 + 100000 + 500000);
    EXPECT_EQ(GameManager::totalDiamond, 200 + 100 + 500);
}

TEST_F(StoreRulesTest, AnUnknownProductGrantsNothing) {
    for (const char* name : {"", "1500 coins", "250 Diamonds ", "com.zenmora.oakwarden.250diamond", "Gold"}) {
        EXPECT_FALSE(IapController::Grant(name, kToday)) << name;
        EXPECT_EQ(GameManager::totalCoin, 5000);
        EXPECT_EQ(GameManager::totalDiamond, 200);
    }
}

TEST_F(StoreRulesTest, CatalogueListsEveryProductWithItsStoreId) {
    const auto list = IapController::Catalogue();
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[1].name, "9000 Coins");
    EXPECT_EQ(list[1].id, "com.zenmora.oakwarden.9000coin");
    for (const auto& p : list) EXPECT_EQ(p.id.rfind("com.zenmora.oakwarden.", 0), 0u) << p.id;
}

// ---- Month cards ----

TEST_F(StoreRulesTest, ACardBoughtOnDay100RunsThirtyDaysOnceADay) {
    GameManager::MonthCardBonus[0] = 100;
    GameManager::countDayMonthCard[0] = 0;
    for (int day = 100; day <= 129; ++day) {
        const DateTimeValue today = DayOfYear(2026, day);
        ASSERT_EQ(MonthCardRules::LookOf(0, today), Look::Receive) << day;
        MonthCardRules::Claim(0, today);
        EXPECT_EQ(MonthCardRules::LookOf(0, today), Look::Received) << day;
    }
    EXPECT_EQ(GameManager::totalDiamond, 200 + 30 * 200);
    EXPECT_EQ(MonthCardRules::LookOf(0, DayOfYear(2026, 130)), Look::ForSale);
    EXPECT_EQ(MonthCardRules::LookOf(1, DayOfYear(2026, 110)), Look::ForSale);  // the other card
}

TEST_F(StoreRulesTest, ACardBoughtInLateDecemberEndsInJanuary) {
    // 28 December 2026 is day 362; the card runs to 26 January.
    ASSERT_TRUE(IapController::Grant("Fantastic Card", Day(2026, 12, 28)));
    EXPECT_EQ(GameManager::MonthCardBonus[1], 362);
    EXPECT_EQ(MonthCardRules::LookOf(1, Day(2026, 12, 28)), Look::Receive);
    MonthCardRules::Claim(1, Day(2026, 12, 31));
    EXPECT_EQ(MonthCardRules::LookOf(1, Day(2027, 1, 1)), Look::Receive);
    MonthCardRules::Claim(1, Day(2027, 1, 20));
    EXPECT_EQ(MonthCardRules::LookOf(1, Day(2027, 1, 26)), Look::Receive);
    MonthCardRules::Claim(1, Day(2027, 1, 26));
    EXPECT_EQ(MonthCardRules::LookOf(1, Day(2027, 1, 26)), Look::Received);
    EXPECT_EQ(MonthCardRules::LookOf(1, Day(2027, 1, 27)), Look::ForSale);
    EXPECT_EQ(MonthCardRules::LookOf(1, Day(2027, 3, 1)), Look::ForSale);
    EXPECT_EQ(GameManager::totalDiamond, 200 + 3 * 500);
}

TEST_F(StoreRulesTest, DaysAreCountedAcrossTheYearEndWithTheRightYearLength) {
    EXPECT_EQ(MonthCardRules::DaysSince(362, Day(2027, 1, 26)), 29);
    EXPECT_EQ(MonthCardRules::DaysSince(363, Day(2025, 1, 26)), 29);  // 2024 had 366 days: day 363 is 28 Dec
    EXPECT_EQ(MonthCardRules::DaysSince(366, Day(2025, 1, 1)), 1);
    EXPECT_EQ(MonthCardRules::DaysSince(100, Day(2026, 4, 10)), 0);
    EXPECT_EQ(MonthCardRules::DaysSince(1, Day(2026, 12, 31)), 364);
}

TEST_F(StoreRulesTest, TheLookFollowsTheStoredDays) {
    struct Case {
        int bought, claimed, today;
        Look look;
    };
    // Days of 2026.
    for (const Case c : {
             Case{0, 0, 100, Look::ForSale},      // never bought
             Case{-3, 0, 100, Look::ForSale},     // bad stored value
             Case{100, 0, 200, Look::ForSale},    // never claimed, long over
             Case{100, 129, 130, Look::ForSale},  // claimed on its last day
             Case{100, 0, 100, Look::Receive},    // bought today
             Case{100, 100, 100, Look::Received}, Case{100, 128, 129, Look::Receive},
             Case{100, 129, 129, Look::Received},
             Case{350, 5, 6, Look::Receive},      // claimed after the year end
             Case{100, 300, 110, Look::ForSale},  // a claim day past the card's days
         }) {
        GameManager::MonthCardBonus[0] = c.bought;
        GameManager::countDayMonthCard[0] = c.claimed;
        EXPECT_EQ(MonthCardRules::LookOf(0, DayOfYear(2026, c.today)), c.look)
            << c.bought << " " << c.claimed << " " << c.today;
    }
}

}  // namespace
