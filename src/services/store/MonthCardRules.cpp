#include "services/store/MonthCardRules.h"

#include "services/TimeApi.h"
#include "state/Counter.h"
#include "state/GameManager.h"

namespace MonthCardRules {

namespace {
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
int DaysInYear(int year) {
    return IsLeapYear(year) ? 366 : 365;
}
bool ValidCard(int card) {
    return card >= 0 && card < kCards;
}
// Days from `from` to `to` (days of the year), `to` being in `year`; a `from` past `to` is one
// of the year before.
int DaysBetween(int from, int to, int year) {
    return to >= from ? to - from : to + DaysInYear(year - 1) - from;
}
}  // namespace

int DaysSince(int dayOfYear, const DateTimeValue& today) {
    return DaysBetween(dayOfYear, today.DayOfYear(), today.year);
}

bool IsActive(int card, const DateTimeValue& today) {
    if (!ValidCard(card)) return false;
    const int bought = GameManager::MonthCardBonus[card];
    const int claimed = GameManager::countDayMonthCard[card];
    if (bought < 1) return false;
    // A claim day of 0 means "not claimed since the purchase", not a day of the year. A claim
    // lies within the card's days, so it is taken to be in today's year.
    if (claimed != 0 && DaysBetween(bought, claimed, today.year) > kLastDay) return false;
    return DaysSince(bought, today) <= kLastDay;
}

bool IsClaimedToday(int card, const DateTimeValue& today) {
    return ValidCard(card) && GameManager::countDayMonthCard[card] == today.DayOfYear();
}

Look LookOf(int card, const DateTimeValue& today) {
    if (!IsActive(card, today)) return Look::ForSale;
    return IsClaimedToday(card, today) ? Look::Received : Look::Receive;
}

void Claim(int card, const DateTimeValue& today) {
    if (!ValidCard(card)) return;
    Counter::Add(GameManager::totalDiamond, kDailyDiamonds[card]);
    GameManager::countDayMonthCard[card] = today.DayOfYear();
}

Tap Press(int card, const DateTimeValue& today) {
    if (!ValidCard(card)) return Tap::Nothing;
    switch (LookOf(card, today)) {
        case Look::ForSale:
            return Tap::Buy;
        case Look::Receive:
            Claim(card, today);
            return Tap::Claimed;
        case Look::Received:
            break;
    }
    return Tap::Nothing;
}

}  // namespace MonthCardRules
