#include <gtest/gtest.h>

#include "state/CalendarDay.h"

TEST(CalendarDayTest, DayNumbersAndDaysOfTheYear) {
    EXPECT_EQ(CalendarDay::FromDate(1970, 1, 1), 0);
    EXPECT_EQ(CalendarDay::FromDate(2000, 3, 1) - CalendarDay::FromDate(2000, 2, 28), 2);  // 2000 is leap
    EXPECT_EQ(CalendarDay::FromDate(2100, 3, 1) - CalendarDay::FromDate(2100, 2, 28), 1);  // 2100 is not
    EXPECT_EQ(CalendarDay::DayOfYear(CalendarDay::FromDate(2024, 12, 31)), 366);
    EXPECT_EQ(CalendarDay::DayOfYear(CalendarDay::FromDate(2026, 12, 31)), 365);
    EXPECT_EQ(CalendarDay::DayOfYear(CalendarDay::FromDate(2026, 1, 1)), 1);
}

TEST(CalendarDayTest, LatestDayOfTheYearNotAfterToday) {
    const int today = CalendarDay::FromDate(2026, 4, 10);  // day 100
    struct Case {
        int dayOfYear, expected;
    };
    for (const Case c : {
             Case{100, today},                                // today
             Case{99, today - 1},                             // earlier this year
             Case{101, CalendarDay::FromDate(2025, 4, 11)},   // later in the year: last year's
             Case{366, CalendarDay::FromDate(2024, 12, 31)},  // the last leap year's last day
             Case{0, 0}, Case{367, 0}, Case{-5, 0},           // no such day
         })
        EXPECT_EQ(CalendarDay::LatestWithDayOfYear(c.dayOfYear, today), c.expected) << c.dayOfYear;
}

TEST(CalendarDayTest, ADayNumberCountsOnlyWhenItFallsOnItsDayOfTheYear) {
    const int today = CalendarDay::FromDate(2026, 4, 10);
    const int lastYear = CalendarDay::FromDate(2025, 4, 10);
    EXPECT_EQ(CalendarDay::Effective(0, lastYear, today), 0) << "never";
    EXPECT_EQ(CalendarDay::Effective(100, lastYear, today), lastYear);
    EXPECT_EQ(CalendarDay::Effective(103, today + 3, today), today + 3) << "the future is kept";
    // An older game moved the day of the year on without the day number.
    EXPECT_EQ(CalendarDay::Effective(99, lastYear, today), today - 1);
    EXPECT_EQ(CalendarDay::Effective(99, 0, today), today - 1);
}
