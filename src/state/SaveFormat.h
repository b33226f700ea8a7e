#pragma once
// The stored forms of the save: integer arrays as tagged little-endian bytes in Base64, the
// lists and skill levels as JSON in a wrapper object {"Items": [...]}. Existing saves must keep
// loading, so these formats never change.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/Records.h"

namespace SaveFormat {

/// Type tag of a 32-bit integer array (the only kind written).
inline constexpr unsigned char kInt32Tag = 1;

/// Tag byte 1, then each element as 4 bytes little-endian, in standard Base64.
std::string EncodeIntArray(std::span<const int> values);

/// Decodes an int-array string stored under `key`. On failure logs one line naming the key
/// ("Corrupt preference file for KEY" for a bad length or bad Base64, "KEY is not a Int32
/// array" for another tag) and returns nullopt.
std::optional<std::vector<int>> DecodeIntArray(std::string_view text, std::string_view key);

/// Pretty-printed wrapper JSON of each list.
std::string ItemsToJson(std::span<const ItemController> items);
std::string HeroesBagToJson(std::span<const HeroesBag> bags);
std::string SkillLevelsToJson(std::span<const LevelSkillHeroes> levels);

/// A list read record by record: every record that reads, and the compact JSON text of each
/// that does not (a missing member, a value of the wrong kind or out of range).
template <typename T>
struct ListRead {
    std::vector<T> records;
    std::vector<std::string> bad;
};

/// Parses a wrapper JSON (any whitespace). Returns nullopt only when the text is not JSON or has
/// no "Items" array; a bad record is left out of `records` and kept in `bad`.
std::optional<ListRead<ItemController>> ItemsFromJson(std::string_view text);
std::optional<ListRead<HeroesBag>> HeroesBagFromJson(std::string_view text);
/// Skill levels are by hero index, so a bad record keeps its place with the default levels.
std::optional<ListRead<LevelSkillHeroes>> SkillLevelsFromJson(std::string_view text);

/// The wrapper JSON of records given as JSON texts (the bad records of a list, kept aside).
std::string WrapRecordTexts(std::span<const std::string> records);

}  // namespace SaveFormat
