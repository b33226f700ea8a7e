#pragma once
// Dates as day numbers: days since 1970-01-01 (proleptic Gregorian), so "later" and "how many
// days" hold across years. The saved day-of-year fields (GameManager::_saveDay and the month
// cards') lose the year; each has a day-number field beside it, and Effective() reads the pair.
namespace CalendarDay {

/// The day number of a calendar date (month 1..12, day 1..31).
int FromDate(int year, int month, int day);
/// The day of the year (1..366) of a day number.
int DayOfYear(int dayNumber);
/// The latest day number not after `today` whose day of the year is `dayOfYear`; 0 when
/// `dayOfYear` is outside 1..366.
int LatestWithDayOfYear(int dayOfYear, int today);

/// The day number a stored pair stands for: 0 when `dayOfYear` is 0 (never); `dayNumber` when
/// it falls on `dayOfYear`; otherwise (a save from before the day numbers, or a day of the
/// year written by an older game) the latest such day not after `today`.
int Effective(int dayOfYear, int dayNumber, int today);

}  // namespace CalendarDay
