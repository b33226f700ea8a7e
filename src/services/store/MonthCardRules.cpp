#include "services/store/MonthCardRules.h"

#include "services/TimeApi.h"
#include "state/CalendarDay.h"
#include "state/Counter.h"
#include "state/GameManager.h"

namespace MonthCardRules {

namespace {
bool ValidCard(int card) {
    return card >= 0 && card < kCards;
}
int DayNumber(const DateTimeValue& d) {
    return CalendarDay::FromDate(d.year, d.month, d.day);
}
}  // namespace

int BoughtOn(int card, const DateTimeValue& today) {
    if (!ValidCard(card)) return 0;
    return CalendarDay::Effective(GameManager::MonthCardBonus[card], GameManager::MonthCardDate[card],
                                  DayNumber(today));
}

int ClaimedOn(int card, const DateTimeValue& today) {
    if (!ValidCard(card)) return 0;
    return CalendarDay::Effective(GameManager::countDayMonthCard[card], GameManager::countDateMonthCard[card],
                                  DayNumber(today));
}

bool IsActive(int card, const DateTimeValue& today) {
    if (!ValidCard(card) || GameManager::MonthCardBonus[card] < 1) return false;
    const int bought = BoughtOn(card, today);
    return bought != 0 && DayNumber(today) - bought <= kLastDay;
}

bool IsClaimedToday(int card, const DateTimeValue& today) {
    if (!ValidCard(card)) return false;
    const int now = DayNumber(today);
    return now < BoughtOn(card, today) || now <= ClaimedOn(card, today);
}

Look LookOf(int card, const DateTimeValue& today) {
    if (!IsActive(card, today)) return Look::ForSale;
    return IsClaimedToday(card, today) ? Look::Received : Look::Receive;
}

void Claim(int card, const DateTimeValue& today) {
    if (!ValidCard(card)) return;
    Counter::Add(GameManager::totalDiamond, kDailyDiamonds[card]);
    GameManager::countDayMonthCard[card] = today.DayOfYear();
    GameManager::countDateMonthCard[card] = DayNumber(today);
}

void StartCard(int card, const DateTimeValue& today) {
    if (!ValidCard(card)) return;
    GameManager::MonthCardBonus[card] = today.DayOfYear();
    GameManager::MonthCardDate[card] = DayNumber(today);
    GameManager::countDayMonthCard[card] = 0;
    GameManager::countDateMonthCard[card] = 0;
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
