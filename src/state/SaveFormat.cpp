/*
 * Turns int arrays and record lists into save text and back. An int array becomes a tag byte and
 * four bytes per value, in Base64; a list becomes a JSON object whose "Items" array holds the
 * records. Reading gives nullopt when the text as a whole is unusable, while a single bad list
 * record is set aside as text in ListRead::bad and the others still load.
 */
#include "state/SaveFormat.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "state/RecordJson.h"

using json = RecordJson::Json;

namespace {

constexpr int kIndent = 4;
constexpr const char* kWrapperMember = "Items";

// The records of the wrapper's "Items" array, or nullopt.
const json* WrapperItems(const json& doc) {
    if (!doc.is_object()) return nullptr;
    auto it = doc.find(kWrapperMember);
    if (it == doc.end() || !it->is_array()) return nullptr;
    return &*it;
}

std::string Wrap(json records) {
    json doc = json::object();
    doc[kWrapperMember] = std::move(records);
    return doc.dump(kIndent);
}

// keepPlaces decides what a bad record leaves behind. For good, bad, good the result has two
// records without it, and three with it, the middle one a default T, so later records keep their
// index.
template <typename T, typename ReadRecord>
std::optional<SaveFormat::ListRead<T>> ParseList(std::string_view text, ReadRecord read, bool keepPlaces) {
    // The false argument turns exceptions off: malformed text gives a discarded value, tested
    // next.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    const json* records = WrapperItems(doc);
    if (!records) return std::nullopt;
    SaveFormat::ListRead<T> out;
    out.records.reserve(records->size());
    for (const json& r : *records) {
        if (std::optional<T> rec = read(r)) {
            out.records.push_back(*rec);
            continue;
        }
        out.bad.push_back(r.dump());
        if (keepPlaces) out.records.push_back(T{});
    }
    return out;
}

}  // namespace

namespace SaveFormat {

std::string EncodeIntArray(std::span<const int> values) {
    std::vector<uint8_t> bytes;
    bytes.reserve(1 + 4 * values.size());
    bytes.push_back(kInt32Tag);
    for (int v : values) {
        // Shifting the unsigned form writes the low byte first whatever the machine's byte order:
        // 300 becomes 2C 01 00 00, and -1 four FF bytes.
        const auto u = static_cast<uint32_t>(v);
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>((u >> (8 * b)) & 0xFF));
    }
    return Base64::Encode(bytes);
}

std::optional<std::vector<int>> DecodeIntArray(std::string_view text, std::string_view key) {
    const auto bytes = Base64::Decode(text);
    if (!bytes) {
        Log::Warn("Corrupt preference file for {} (not Base64)", key);
        return std::nullopt;
    }
    // A usable length is one tag byte plus four per value: 9 bytes hold two values, 8 are refused,
    // and a lone tag is a valid empty array. This also ensures that byte 0 exists for the tag
    // test.
    if (bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        Log::Warn("Corrupt preference file for {}", key);
        return std::nullopt;
    }
    if ((*bytes)[0] != kInt32Tag) {
        Log::Warn("{} is not a Int32 array", key);
        return std::nullopt;
    }
    std::vector<int> out((bytes->size() - 1) / 4);
    for (size_t i = 0; i < out.size(); ++i) {
        uint32_t u = 0;
        // Each byte is widened to uint32_t before the shift; as a plain int, a high byte of 0x80
        // or more would run into the sign bit.
        for (int b = 0; b < 4; ++b) u |= uint32_t{(*bytes)[1 + 4 * i + static_cast<size_t>(b)]} << (8 * b);
        out[i] = static_cast<int>(u);
    }
    return out;
}

// One writer for the three lists: each record in its JSON form, wrapped.
template <typename T>
std::string ListToJson(std::span<const T> records) {
    json out = json::array();
    for (const T& r : records) out.push_back(RecordJson::ToJson(r));
    return Wrap(std::move(out));
}

std::string ItemsToJson(std::span<const ItemController> items) {
    return ListToJson(items);
}
std::string HeroesBagToJson(std::span<const HeroesBag> bags) {
    return ListToJson(bags);
}
std::string SkillLevelsToJson(std::span<const LevelSkillHeroes> levels) {
    return ListToJson(levels);
}

std::optional<ListRead<ItemController>> ItemsFromJson(std::string_view text) {
    return ParseList<ItemController>(text, RecordJson::ReadItem, false);
}

std::optional<ListRead<HeroesBag>> HeroesBagFromJson(std::string_view text) {
    return ParseList<HeroesBag>(text, RecordJson::ReadBag, false);
}

std::optional<ListRead<LevelSkillHeroes>> SkillLevelsFromJson(std::string_view text) {
    // Skill levels carry no hero id and are matched by position, so bad records must keep their
    // place; items and bags carry ids and can be dropped.
    return ParseList<LevelSkillHeroes>(text, RecordJson::ReadSkillLevels, true);
}

std::string WrapRecordTexts(std::span<const std::string> records) {
    json out = json::array();
    for (const std::string& r : records) out.push_back(json::parse(r, nullptr, false));
    return Wrap(std::move(out));
}

}  // namespace SaveFormat
