/*
 * Converts between day numbers and calendar dates in integer arithmetic, and finds a year again
 * for a bare day of the year. Both conversions start their years on 1 March, which puts the leap
 * day last, and work in 400-year eras of 146097 days.
 */
#include "state/CalendarDay.h"

namespace CalendarDay {

namespace {
// Howard Hinnant's days_from_civil / civil_from_days.
int YearOf(int dayNumber, int& month, int& day) {
    const int z = dayNumber + 719468;
    // Integer division truncates towards zero; the offset turns it into a floor for negative z, so
    // doe stays within 0..146096.
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March: doy 0 gives mp 0, so day 1 of month 3.
    const int mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    return yoe + era * 400 + (month <= 2 ? 1 : 0);
}
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
}  // namespace

int FromDate(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yoe = year - era * 400;
    const int doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int DayOfYear(int dayNumber) {
    int month = 0, day = 0;
    const int year = YearOf(dayNumber, month, day);
    return dayNumber - FromDate(year, 1, 1) + 1;
}

int LatestWithDayOfYear(int dayOfYear, int today) {
    if (dayOfYear < 1 || dayOfYear > 366) return 0;
    int month = 0, day = 0;
    int year = YearOf(today, month, day);
    // Day 366 exists only in leap years; at most eight years back (1896 to 1904 has none).
    for (int back = 0; back <= 8; ++back, --year) {
        if (dayOfYear == 366 && !IsLeapYear(year)) continue;
        const int candidate = FromDate(year, 1, 1) + dayOfYear - 1;
        // On day 100 of a year, a search for day 300 rejects this year's candidate as future and
        // returns last year's.
        if (candidate <= today) return candidate;
    }
    return 0;
}

int Effective(int dayOfYear, int dayNumber, int today) {
    if (dayOfYear == 0) return 0;
    // Day number 59 is 1 March 1970, day 60 of its year, so the pair (60, 59) gives 59.
    if (dayNumber != 0 && DayOfYear(dayNumber) == dayOfYear) return dayNumber;
    return LatestWithDayOfYear(dayOfYear, today);
}

}  // namespace CalendarDay
