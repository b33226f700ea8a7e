#pragma once
// How every number a player reads is written: counts with thousands separated ("1,500,000"),
// figures rounded to what the eye uses. Texts read back by code keep their plain decimal form.
#include <string>

namespace NumberText {
/// 32371672 -> "32,371,672"; -1500 -> "-1,500".
std::string Count(long long value);
/// A figure rounded to the nearest whole number, separated: 29879.63 -> "29,880".
std::string Whole(double value);
/// At most `decimals` decimal places, trailing zeros dropped: 0.6375 -> "0.64", 1.5 -> "1.5",
/// 2.0 -> "2". Large values are separated like counts.
std::string Decimal(double value, int decimals = 2);
}  // namespace NumberText
