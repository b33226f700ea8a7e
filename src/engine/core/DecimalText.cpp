#include "engine/core/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

// Standard libraries without floating-point charconv (the web build's) get the same texts from
// printf's correctly rounded digits.
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
#define OAK_FLOAT_CHARCONV 1
#endif

namespace {

#ifndef OAK_FLOAT_CHARCONV
// Shortest %e digits that read back as `v` (as a double, or as a float when `asFloat`).
std::string ShortestScientific(double v, bool asFloat) {
    char buf[40];
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, v);
        const double back = std::strtod(buf, nullptr);
        if (asFloat ? static_cast<float>(back) == static_cast<float>(v) : back == v) break;
    }
    return buf;
}

// to_chars' plain form: fixed unless scientific is strictly shorter.
std::string Plain(double v, bool asFloat) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    const std::string sci = ShortestScientific(v, asFloat);
    const size_t e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const bool negative = mantissa[0] == '-';
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits += c;
    // to_chars writes at least two exponent digits, like printf.
    char exp[8];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string scientific =
        (negative ? "-" : "") + digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + exp;
    std::string fixed = negative ? "-" : "";
    const int n = static_cast<int>(digits.size());
    if (exponent < 0) {
        fixed += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= n) {
        fixed += digits + std::string(static_cast<size_t>(exponent + 1 - n), '0');
    } else {
        fixed += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                 digits.substr(static_cast<size_t>(exponent + 1));
    }
    return scientific.size() < fixed.size() ? scientific : fixed;
}
#endif

}  // namespace

namespace DecimalText {

#ifdef OAK_FLOAT_CHARCONV
std::string Shortest(double v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::to_string(v);
}

std::string Shortest(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

bool Parse(std::string_view text, double& value) {
    double d = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    value = d;
    return true;
}
#else
std::string Shortest(double v) {
    return Plain(v, false);
}

std::string Shortest(float v) {
    return Plain(v, true);
}

bool Parse(std::string_view text, double& value) {
    // from_chars takes no leading space, no '+' and no hex prefix; strtod would.
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t') return false;
    const std::string copy(text);
    if (copy.find_first_of("xX") != std::string::npos) return false;
    char* end = nullptr;
    const double d = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    value = d;
    return true;
}
#endif

}  // namespace DecimalText
