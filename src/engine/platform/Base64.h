#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding), for byte strings kept in text stores.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Base64 {

std::string Encode(std::span<const uint8_t> bytes);

/// Decodes padded or unpadded standard Base64; ASCII whitespace is skipped.
/// Returns nullopt for any other character, misplaced padding or an impossible length.
std::optional<std::vector<uint8_t>> Decode(std::string_view text);

}  // namespace Base64
