#pragma once
// Shortest decimal text of a number that reads back as the same value, and strict reading of
// decimal text, in the "C" locale whatever the process locale is.
#include <string>
#include <string_view>

namespace DecimalText {
/// Same text as std::to_chars(first, last, v) with no format: the shortest digits that round-trip,
/// fixed or scientific, whichever is shorter.
std::string Shortest(double v);
std::string Shortest(float v);
/// Reads all of `text` as a decimal number; false (value untouched) if anything is left over.
bool Parse(std::string_view text, double& value);
}  // namespace DecimalText
