#pragma once
// The two month cards (0 "Normal Card", 1 "Fantastic Card"). A card bought on a day can be
// claimed once a day for diamonds on that day and the 29 days after it; then it is for sale
// again. The stored values are days of the year (GameManager::MonthCardBonus: the purchase
// day, 0 = never bought; GameManager::countDayMonthCard: the last claim day, 0 = not claimed
// since the purchase). Days are counted as days elapsed, so a card bought in late December
// runs on into January.
#include <array>

struct DateTimeValue;

namespace MonthCardRules {

inline constexpr int kCards = 2;
/// Days after the purchase day on which the card can still be claimed.
inline constexpr int kLastDay = 29;
inline constexpr std::array<const char*, kCards> kProducts{"Normal Card", "Fantastic Card"};
inline constexpr std::array<int, kCards> kDailyDiamonds{200, 500};

/// Days from `dayOfYear` to `today`; a day of the year after today's is one of last year.
int DaysSince(int dayOfYear, const DateTimeValue& today);

/// Bought, and today at most kLastDay days after the purchase day.
bool IsActive(int card, const DateTimeValue& today);
/// The last claim was today.
bool IsClaimedToday(int card, const DateTimeValue& today);

/// What the panel shows for a card, and so what its button does.
enum class Look {
    ForSale,   // the price; a tap buys
    Receive,   // a tap claims today's diamonds
    Received,  // claimed today; the button is disabled and a tap does nothing
};
Look LookOf(int card, const DateTimeValue& today);

/// Today's claim: the card's diamonds (saturating) and today as its claim day. Call only when
/// LookOf says Receive.
void Claim(int card, const DateTimeValue& today);

/// What a tap on a card's button did, following LookOf: claimed today's diamonds, or found the
/// card for sale (the caller then buys kProducts[card]), or nothing (claimed today already).
enum class Tap { Buy, Claimed, Nothing };
Tap Press(int card, const DateTimeValue& today);

}  // namespace MonthCardRules
