#include "services/store/StoreText.h"

namespace StoreText {
std::string Thousands(int value) {
    const std::string digits = std::to_string(value);
    const size_t start = digits[0] == '-' ? 1 : 0;
    std::string out = digits.substr(0, start);
    for (size_t i = start; i < digits.size(); ++i) {
        if (i > start && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
}  // namespace StoreText
