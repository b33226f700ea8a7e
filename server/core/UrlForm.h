#pragma once
// Decoding of URL-encoded query strings and form bodies ("a=1&b&c=%7B%7D").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oak_server {

struct FormField {
    std::string name;
    std::string value;
};

/// Decodes %XX escapes and '+' (a space). Returns nullopt on a broken escape.
std::optional<std::string> PercentDecode(std::string_view text);

/// Splits an URL-encoded text into its fields, in the order they were sent. A field written
/// without '=' has an empty value; empty segments ("a=1&&b=2") are skipped.
/// Returns nullopt when any name or value holds a broken escape.
std::optional<std::vector<FormField>> ParseUrlEncoded(std::string_view text);

}  // namespace oak_server
