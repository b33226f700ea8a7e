/*
 * Turns numbers into display text with integer arithmetic. Whole goes through Decimal, which
 * scales the value to a whole number of its smallest units and hands the integer part to Count for
 * grouping.
 */
#include "engine/ui/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace NumberText {

std::string Count(long long value) {
    // Through the unsigned magnitude, so the most negative value has one too.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // For "1500" the comma falls at i = 1, where three digits remain; i > 0 prevents a leading
        // one in "150".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string Whole(double value) {
    return Decimal(value, 0);
}

std::string Decimal(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    if (decimals < 0) decimals = 0;
    if (decimals > 6) decimals = 6;
    long long unit = 1;
    for (int i = 0; i < decimals; ++i) unit *= 10;
    constexpr double kLimit = 9.0e15;  // beyond it no count is meaningful and the cast would overflow
    const double scaled = std::round(std::fabs(value) * static_cast<double>(unit));
    // The cap applies after scaling, so two decimals limit the value itself to 9.0e13.
    const long long n = static_cast<long long>(std::fmin(scaled, kLimit));
    // Tested after rounding, so -0.001 gives "0" and not "-0".
    const bool negative = value < 0 && n != 0;
    std::string out = (negative ? "-" : "") + Count(n / unit);
    long long fraction = n % unit;
    if (fraction == 0) return out;
    int places = decimals;
    // Each dropped zero also narrows the padding: 1.50 becomes ".5", while 1.05 keeps ".05".
    while (fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, ".%0*lld", places, fraction);
    return out + buf;
}

}  // namespace NumberText
