/*
 * Turns two sources into a LocalDateTime: the machine's clock, through the C time library, and
 * ISO-style text. The parser reads fixed character positions with Digits, checks the calendar with
 * DaysIn, and gives up with nullopt at the first mismatch. Nothing is shared between calls.
 */
#include "engine/services/Device.h"

#include <ctime>

namespace {

// Reads exactly n decimal digits starting at `at`; "03" gives 3. The length test comes first, so
// callers may ask beyond the end of the text, and `out` is written only on success.
bool Digits(const std::string& s, size_t at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

// The month must already be 1 to 12, since it indexes the table. Century years are leap only when
// divisible by 400: February has 28 days in 1900 and 29 in 2000.
int DaysIn(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

LocalDateTime DeviceInfo::SystemNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
#if defined(_WIN32)
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    // std::tm counts years from 1900 and months from 0, hence the two offsets.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::optional<LocalDateTime> DeviceInfo::ParseIso(const std::string& text) {
    LocalDateTime v;
    // The size test must stand before text[4] and text[7] are read.
    if (!Digits(text, 0, 4, v.year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, v.month) ||
        text[7] != '-' || !Digits(text, 8, 2, v.day))
        return std::nullopt;
    // The month range is checked before DaysIn uses it.
    if (v.year < 1 || v.month < 1 || v.month > 12 || v.day < 1 || v.day > DaysIn(v.year, v.month))
        return std::nullopt;
    // A bare date keeps the default time, midnight.
    if (text.size() == 10) return v;
    if ((text[10] != 'T' && text[10] != ' ') || !Digits(text, 11, 2, v.hour) || text.size() < 16 ||
        text[13] != ':' || !Digits(text, 14, 2, v.minute))
        return std::nullopt;
    // Seconds are optional: the tail starts at 16 without them and at 19 after ":SS".
    size_t at = 16;
    if (at < text.size() && text[at] == ':') {
        if (!Digits(text, 17, 2, v.second)) return std::nullopt;
        at = 19;
    }
    // Whatever follows (a fraction, "Z", "+07:00") does not move the wall clock we were given.
    if (at < text.size() && text[at] != '.' && text[at] != 'Z' && text[at] != '+' && text[at] != '-')
        return std::nullopt;
    if (v.hour > 23 || v.minute > 59 || v.second > 59) return std::nullopt;
    return v;
}
