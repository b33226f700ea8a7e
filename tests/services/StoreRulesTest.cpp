// The store's rules without any panel: the product grants and the month cards' day counting.
#include <gtest/gtest.h>

#include <limits>

#include "StoreTestSupport.h"
#include "services/store/IapController.h"
#include "services/store/MonthCardRules.h"
#include "state/CalendarDay.h"
#include "support/RulesKit.h"

namespace {

using Look = MonthCardRules::Look;

// Checks the purchase grants and the month card rules directly on progress values, without panels
// or fake services. Grant turns a product name and a date into changes of currency, cards, packs
// and heroes. LookOf then decides from the stored days what a card shows, while Claim and Press
// act on it. The date is passed in on each call, so the tests can cross a year end or move the
// clock back freely.
class StoreRulesTest : public testing::Test, protected testkit::RulesProgress {
protected:
    // Day 100 of the year: 31 + 28 + 31 + 10. The card tests expect this number as the purchase
    // stamp.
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
        // Starts each product from default progress, so the amounts don't add up across cases.
        s = ProgressStore{};
        EXPECT_TRUE(IapController::Grant(p, c.name, kToday)) << c.name;
        EXPECT_EQ(s.totalCoin, 5000 + c.coins) << c.name;
        EXPECT_EQ(s.totalDiamond, 200 + c.diamonds) << c.name;
        EXPECT_EQ(s.MonthCardBonus, (std::array<int, 2>{0, 0})) << c.name;
        EXPECT_EQ(s.key_Pack, (std::array<int, 2>{0, 0})) << c.name;
    }
}

// Adding 9,000,000 to a value 10 below the limit would overflow an int, so the sum has to stop at
// the limit. The pack adds both currencies: coins are already full and stay there, and diamonds
// stop after 1 of the 500.
TEST_F(StoreRulesTest, GrantsSaturateInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    s.totalCoin = kMax - 10;
    s.totalDiamond = kMax - 1;
    EXPECT_TRUE(IapController::Grant(p, "9000 Coins", kToday));
    EXPECT_TRUE(IapController::Grant(p, "Destiny Package", kToday));
    EXPECT_EQ(s.totalCoin, kMax);
    EXPECT_EQ(s.totalDiamond, kMax);
}

// Buying restamps only the card bought and zeroes its last claim, so the new card can pay on the
// same day. The other card keeps its days until it is bought too. The purchase itself adds no
// currency.
TEST_F(StoreRulesTest, MonthCardsStampTodayAndClearTheirClaim) {
    s.countDayMonthCard = {95, 97};
    s.MonthCardBonus = {70, 71};
    EXPECT_TRUE(IapController::Grant(p, "Fantastic Card", kToday));
    EXPECT_EQ(s.MonthCardBonus, (std::array<int, 2>{70, 100}));
    EXPECT_EQ(s.countDayMonthCard, (std::array<int, 2>{95, 0}));
    EXPECT_TRUE(IapController::Grant(p, "Normal Card", kToday));
    EXPECT_EQ(s.MonthCardBonus, (std::array<int, 2>{100, 100}));
    EXPECT_EQ(s.countDayMonthCard, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(s.totalCoin, 5000);
    EXPECT_EQ(s.totalDiamond, 200);
}

// A hero already at level 12 keeps that level and only rises from 2 to 5 stars, while a locked
// hero at level 0 starts at level 1. Each pack sets its own key and leaves the other alone.
TEST_F(StoreRulesTest, PacksUnlockTheirHeroAtFiveStarsAndKeepALevelReached) {
    s.levelHero[3] = 12;
    s.levelStarHero[3] = 2;
    EXPECT_TRUE(IapController::Grant(p, "Aasimar Package", kToday));
    EXPECT_EQ(s.levelHero[3], 12);
    EXPECT_EQ(s.levelStarHero[3], 5);
    EXPECT_EQ(s.key_Pack, (std::array<int, 2>{1, 0}));
    EXPECT_EQ(s.totalCoin, 5000 + 100000);
    EXPECT_EQ(s.totalDiamond, 200 + 100);

    // Hero 6 must still be locked here, otherwise the next check would not show the unlock.
    ASSERT_EQ(s.levelHero[6], 0);
    EXPECT_TRUE(IapController::Grant(p, "Destiny Package", kToday));
    EXPECT_EQ(s.levelHero[6], 1);
    EXPECT_EQ(s.levelStarHero[6], 5);
    EXPECT_EQ(s.key_Pack, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(s.totalCoin, 5000 + 100000 + 500000);
    EXPECT_EQ(s.totalDiamond, 200 + 100 + 500);
}

TEST_F(StoreRulesTest, AnUnknownProductGrantsNothing) {
    // Names must match exactly: a lower-case letter, a trailing space or the store id in place of
    // the name all miss. Grant returns false and changes no balance.
    for (const char* name : {"", "1500 coins", "250 Diamonds ", "com.zenmora.oakwarden.250diamond", "Gold"}) {
        EXPECT_FALSE(IapController::Grant(p, name, kToday)) << name;
        EXPECT_EQ(s.totalCoin, 5000);
        EXPECT_EQ(s.totalDiamond, 200);
    }
}

TEST_F(StoreRulesTest, CatalogueListsEveryProductWithItsStoreId) {
    const auto list = IapController::Catalogue();
    // Six currency products, two month cards and two packs.
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[1].name, "9000 Coins");
    EXPECT_EQ(list[1].id, "com.zenmora.oakwarden.9000coin");
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // id begins with the prefix.
    for (const auto& p : list) EXPECT_EQ(p.id.rfind("com.zenmora.oakwarden.", 0), 0u) << p.id;
}

// ---- Month cards ----

TEST_F(StoreRulesTest, ACardBoughtOnDay100RunsThirtyDaysOnceADay) {
    s.MonthCardBonus[0] = 100;
    s.countDayMonthCard[0] = 0;
    // Both ends count: day 100 to day 129 is 30 days, each paying 200 diamonds once.
    for (int day = 100; day <= 129; ++day) {
        const DateTimeValue today = DayOfYear(2026, day);
        ASSERT_EQ(MonthCardRules::LookOf(p, 0, today), Look::Receive) << day;
        MonthCardRules::Claim(p, 0, today);
        EXPECT_EQ(MonthCardRules::LookOf(p, 0, today), Look::Received) << day;
    }
    EXPECT_EQ(s.totalDiamond, 200 + 30 * 200);
    EXPECT_EQ(MonthCardRules::LookOf(p, 0, DayOfYear(2026, 130)), Look::ForSale);
    EXPECT_EQ(MonthCardRules::LookOf(p, 1, DayOfYear(2026, 110)), Look::ForSale);  // the other card
}

TEST_F(StoreRulesTest, ACardBoughtInLateDecemberEndsInJanuary) {
    // 28 December 2026 is day 362; the card runs to 26 January.
    ASSERT_TRUE(IapController::Grant(p, "Fantastic Card", Day(2026, 12, 28)));
    EXPECT_EQ(s.MonthCardBonus[1], 362);
    EXPECT_EQ(MonthCardRules::LookOf(p, 1, Day(2026, 12, 28)), Look::Receive);
    MonthCardRules::Claim(p, 1, Day(2026, 12, 31));
    // The last claim was on day 365 and today is day 1. Comparing bare day numbers would put today
    // before the claim, so the year has to count.
    EXPECT_EQ(MonthCardRules::LookOf(p, 1, Day(2027, 1, 1)), Look::Receive);
    MonthCardRules::Claim(p, 1, Day(2027, 1, 20));
    EXPECT_EQ(MonthCardRules::LookOf(p, 1, Day(2027, 1, 26)), Look::Receive);
    MonthCardRules::Claim(p, 1, Day(2027, 1, 26));
    EXPECT_EQ(MonthCardRules::LookOf(p, 1, Day(2027, 1, 26)), Look::Received);
    EXPECT_EQ(MonthCardRules::LookOf(p, 1, Day(2027, 1, 27)), Look::ForSale);
    EXPECT_EQ(MonthCardRules::LookOf(p, 1, Day(2027, 3, 1)), Look::ForSale);
    // Three claims at 500 each, on 31 December, 20 January and 26 January: 200 + 1500 = 1700. Days
    // left unclaimed are not paid later.
    EXPECT_EQ(s.totalDiamond, 200 + 3 * 500);
}

TEST_F(StoreRulesTest, AClockMovedBackAndForthPaysOncePerDate) {
    ASSERT_TRUE(IapController::Grant(p, "Normal Card", Day(2026, 4, 10)));
    int paid = 0;
    // The device date flipped between two days, six times: each date pays once.
    for (int flip = 0; flip < 6; ++flip)
        for (const DateTimeValue today : {Day(2026, 4, 11), Day(2026, 4, 10)})
            if (MonthCardRules::Press(p, 0, today) == MonthCardRules::Tap::Claimed) ++paid;
    // The first press, on the 11th, pays and becomes the last claim. The 10th is earlier and the
    // 11th is not later, so the other eleven presses pay nothing.
    EXPECT_EQ(paid, 1) << "the 11th pays; back on the 10th is before the last claim";
    EXPECT_EQ(MonthCardRules::LookOf(p, 0, Day(2026, 4, 10)), Look::Received);
    // The real date passing the last claim pays again.
    EXPECT_EQ(MonthCardRules::Press(p, 0, Day(2026, 4, 12)), MonthCardRules::Tap::Claimed);
    // A date before the purchase changes nothing: not for sale again, nothing to claim.
    EXPECT_EQ(MonthCardRules::LookOf(p, 0, Day(2026, 3, 1)), Look::Received);
    // Two payments in all, for the 11th and the 12th: 600.
    EXPECT_EQ(s.totalDiamond, 200 + 2 * 200);
}

// Day 105 is used in both years, so only the year tells them apart. In 2026 it is the card's sixth
// day; in 2027 the press must lead to buying and pay nothing.
TEST_F(StoreRulesTest, AnExpiredCardStaysExpiredInLaterYears) {
    // Bought on day 100 of 2026; on day 105 of 2027 it is long over.
    ASSERT_TRUE(IapController::Grant(p, "Fantastic Card", DayOfYear(2026, 100)));
    EXPECT_EQ(MonthCardRules::LookOf(p, 1, DayOfYear(2026, 105)), Look::Receive);
    EXPECT_EQ(MonthCardRules::LookOf(p, 1, DayOfYear(2027, 105)), Look::ForSale);
    EXPECT_EQ(MonthCardRules::Press(p, 1, DayOfYear(2027, 105)), MonthCardRules::Tap::Buy);
    EXPECT_EQ(s.totalDiamond, 200);
}

TEST_F(StoreRulesTest, ASaveWithOnlyDaysOfTheYearReadsTheLatestSuchDays) {
    // An older save: bought on day 100, claimed on day 103, no day numbers.
    s.MonthCardBonus[0] = 100;
    s.countDayMonthCard[0] = 103;
    EXPECT_EQ(MonthCardRules::LookOf(p, 0, DayOfYear(2026, 103)), Look::Received);
    EXPECT_EQ(MonthCardRules::Press(p, 0, DayOfYear(2026, 104)), MonthCardRules::Tap::Claimed);
    // Day 104 of 2026 is 14 April. A claim also stores the full date, so later checks no longer
    // depend on the day of the year alone.
    EXPECT_EQ(s.countDateMonthCard[0], CalendarDay::FromDate(2026, 4, 14));
    // Read on day 90 of the next year, the purchase is the latest day 100 before it: over.
    s.countDayMonthCard[0] = 103;
    // Back to a claim known only by its day of the year, as in the older save.
    s.countDateMonthCard[0] = 0;
    // From day 90 of 2027 the latest day 100 lies in 2026, 355 days back, far beyond the 30 days.
    EXPECT_EQ(MonthCardRules::LookOf(p, 0, DayOfYear(2027, 90)), Look::ForSale);
}

TEST_F(StoreRulesTest, TheLookFollowsTheStoredDays) {
    struct Case {
        int bought, claimed, today;
        Look look;
    };
    // Days of 2026.
    for (const Case c : {
             // A stored day later than today's is read as last year's. Bought on day 350 and read
             // on day 6, the card is in its 22nd day, and the claim on day 5 was yesterday. A
             // claim on day 300 read on day 110 also belongs to last year, before the purchase on
             // day 100, so it doesn't block today's.
             Case{0, 0, 100, Look::ForSale},      // never bought
             Case{-3, 0, 100, Look::ForSale},     // bad stored value
             Case{100, 0, 200, Look::ForSale},    // never claimed, long over
             Case{100, 129, 130, Look::ForSale},  // claimed on its last day
             Case{100, 0, 100, Look::Receive},    // bought today
             Case{100, 100, 100, Look::Received}, Case{100, 128, 129, Look::Receive},
             Case{100, 129, 129, Look::Received},
             Case{350, 5, 6, Look::Receive},      // claimed after the year end
             Case{100, 300, 110, Look::Receive},  // a claim before the purchase (an earlier card's)
         }) {
        s.MonthCardBonus[0] = c.bought;
        s.countDayMonthCard[0] = c.claimed;
        EXPECT_EQ(MonthCardRules::LookOf(p, 0, DayOfYear(2026, c.today)), c.look)
            << c.bought << " " << c.claimed << " " << c.today;
    }
}

}  // namespace
