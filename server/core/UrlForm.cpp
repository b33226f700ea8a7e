/*
 * Turns URL-encoded text into decoded name and value pairs. The text is cut at '&' and '=' while
 * still encoded, and only then is each piece decoded, so an escaped separator such as %26 stays
 * part of its name or value.
 */
#include "core/UrlForm.h"

namespace oak_server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text: for "%4", i + 2 is 2 and so is the size, so it
            // is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::optional<std::vector<FormField>> ParseUrlEncoded(std::string_view text) {
    std::vector<FormField> fields;
    size_t start = 0;
    // The last segment sets start to size + 1, which ends the loop; empty text makes one pass and
    // gives an empty list, not nullopt.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view segment = text.substr(start, end - start);
        start = end + 1;
        if (segment.empty()) continue;

        // Only the first '=' splits: "a=b=c" gives "a" and "b=c".
        const size_t eq = segment.find('=');
        auto name = PercentDecode(segment.substr(0, eq));
        auto value = eq == std::string_view::npos ? std::optional<std::string>{""}
                                                  : PercentDecode(segment.substr(eq + 1));
        if (!name || !value) return std::nullopt;
        fields.push_back({std::move(*name), std::move(*value)});
    }
    return fields;
}

}  // namespace oak_server
