/*
 * Decides whether a month card is for sale, claimable or already claimed, and records purchases
 * and claims. StartCard and Claim write a day of the year and a day number together, and BoughtOn
 * and ClaimedOn resolve each pair to one day number for the checks. Press acts on LookOf, so a tap
 * pays only when the look is Receive.
 */
#include "services/store/MonthCardRules.h"

#include "services/TimeApi.h"
#include "state/CalendarDay.h"
#include "state/Progress.h"

namespace MonthCardRules {

namespace {
bool ValidCard(int card) {
    return card >= 0 && card < kCards;
}
int DayNumber(const DateTimeValue& d) {
    return CalendarDay::FromDate(d.year, d.month, d.day);
}
}  // namespace

int BoughtOn(const Progress& progress, int card, const DateTimeValue& today) {
    if (!ValidCard(card)) return 0;
    return CalendarDay::Effective(progress.MonthCardBonus[card], progress.MonthCardDate[card],
                                  DayNumber(today));
}

int ClaimedOn(const Progress& progress, int card, const DateTimeValue& today) {
    if (!ValidCard(card)) return 0;
    return CalendarDay::Effective(progress.countDayMonthCard[card], progress.countDateMonthCard[card],
                                  DayNumber(today));
}

bool IsActive(const Progress& progress, int card, const DateTimeValue& today) {
    if (!ValidCard(card) || progress.MonthCardBonus[card] < 1) return false;
    const int bought = BoughtOn(progress, card, today);
    // Bought on day 1000, the card is active on day 1029 (difference 29) and for sale again on day
    // 1030.
    return bought != 0 && DayNumber(today) - bought <= kLastDay;
}

bool IsClaimedToday(const Progress& progress, int card, const DateTimeValue& today) {
    if (!ValidCard(card)) return false;
    const int now = DayNumber(today);
    // With a purchase on day 1000 and a claim on day 1005, day 1005 or earlier pays nothing and
    // day 1006 pays.
    return now < BoughtOn(progress, card, today) || now <= ClaimedOn(progress, card, today);
}

Look LookOf(const Progress& progress, int card, const DateTimeValue& today) {
    // Tested first because a card never bought has no claim either, and would otherwise look
    // claimable.
    if (!IsActive(progress, card, today)) return Look::ForSale;
    return IsClaimedToday(progress, card, today) ? Look::Received : Look::Receive;
}

void Claim(Progress& progress, int card, const DateTimeValue& today) {
    if (!ValidCard(card)) return;
    progress.wallet.Grant(Currency::Diamond, kDailyDiamonds[card]);
    progress.countDayMonthCard[card] = today.DayOfYear();
    progress.countDateMonthCard[card] = DayNumber(today);
}

void StartCard(Progress& progress, int card, const DateTimeValue& today) {
    if (!ValidCard(card)) return;
    progress.MonthCardBonus[card] = today.DayOfYear();
    progress.MonthCardDate[card] = DayNumber(today);
    // Both claim values are cleared together so that neither still reports a claim made on an
    // earlier card.
    progress.countDayMonthCard[card] = 0;
    progress.countDateMonthCard[card] = 0;
}

Tap Press(Progress& progress, int card, const DateTimeValue& today) {
    if (!ValidCard(card)) return Tap::Nothing;
    switch (LookOf(progress, card, today)) {
        case Look::ForSale:
            return Tap::Buy;
        case Look::Receive:
            Claim(progress, card, today);
            return Tap::Claimed;
        case Look::Received:
            break;
    }
    return Tap::Nothing;
}

}  // namespace MonthCardRules
