#pragma once
// The two month cards (0 "Normal Card", 1 "Fantastic Card"). A card bought on a day can be
// claimed once a day for diamonds on that day and the 29 days after it; then it is for sale
// again. The days of the year kept for older readers (the progress's MonthCardBonus: the
// purchase day, 0 = never bought; countDayMonthCard: the last claim day, 0 = not claimed since
// the purchase) each have a day number beside them (MonthCardDate,
// countDateMonthCard); the rules count with the day numbers, so a card bought in late December
// runs on into January, an expired card stays expired a year later, and a date earlier than the
// last claim (a clock set back) pays nothing until the real date has passed it.
#include <array>

struct DateTimeValue;
struct Progress;

namespace MonthCardRules {

inline constexpr int kCards = 2;
/// Days after the purchase day on which the card can still be claimed.
inline constexpr int kLastDay = 29;
inline constexpr std::array<const char*, kCards> kProducts{"Normal Card", "Fantastic Card"};
inline constexpr std::array<int, kCards> kDailyDiamonds{200, 500};

/// Day number (CalendarDay) of the card's purchase, or of its last claim; 0 for none.
int BoughtOn(const Progress& progress, int card, const DateTimeValue& today);
int ClaimedOn(const Progress& progress, int card, const DateTimeValue& today);

/// Bought, and today at most kLastDay days after the purchase day (a today before the purchase
/// day, a clock set back, keeps the card as it is).
bool IsActive(const Progress& progress, int card, const DateTimeValue& today);
/// Nothing to claim today: claimed today, or today is before the last claim or the purchase.
bool IsClaimedToday(const Progress& progress, int card, const DateTimeValue& today);

/// What the panel shows for a card, and so what its button does.
enum class Look {
    ForSale,   // the price; a tap buys
    Receive,   // a tap claims today's diamonds
    Received,  // claimed today; the button is disabled and a tap does nothing
};
Look LookOf(const Progress& progress, int card, const DateTimeValue& today);

/// Today's claim: the card's diamonds (saturating) and today as its claim day. Call only when
/// LookOf says Receive.
void Claim(Progress& progress, int card, const DateTimeValue& today);
/// A purchase: today becomes the card's purchase day, with no claim yet.
void StartCard(Progress& progress, int card, const DateTimeValue& today);

/// What a tap on a card's button did, following LookOf: claimed today's diamonds, or found the
/// card for sale (the caller then buys kProducts[card]), or nothing (claimed today already).
enum class Tap { Buy, Claimed, Nothing };
Tap Press(Progress& progress, int card, const DateTimeValue& today);

}  // namespace MonthCardRules
