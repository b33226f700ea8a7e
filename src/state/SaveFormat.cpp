#include "state/SaveFormat.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Base64.h"

// Ordered, so records keep their fields in field order.
using json = nlohmann::ordered_json;

namespace {

constexpr int kIndent = 4;
constexpr const char* kWrapperMember = "Items";

// Shortest text that reads back as the same float, so 1.1f is written 1.1, not 1.100000023841858.
double ForJson(float v) {
    const std::string text = fmt::format("{}", v);
    double d = v;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

std::optional<int> ReadInt(const json& obj, const char* name) {
    auto it = obj.find(name);
    if (it == obj.end() || !it->is_number_integer()) return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<float> ReadFloat(const json& obj, const char* name) {
    auto it = obj.find(name);
    if (it == obj.end() || !it->is_number()) return std::nullopt;
    return static_cast<float>(it->get<double>());
}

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

template <typename T, typename ReadRecord>
std::optional<std::vector<T>> ParseList(std::string_view text, ReadRecord read) {
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    const json* records = WrapperItems(doc);
    if (!records) return std::nullopt;
    std::vector<T> out;
    out.reserve(records->size());
    for (const json& r : *records) {
        if (!r.is_object()) return std::nullopt;
        std::optional<T> rec = read(r);
        if (!rec) return std::nullopt;
        out.push_back(*rec);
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
        for (int b = 0; b < 4; ++b) u |= uint32_t{(*bytes)[1 + 4 * i + static_cast<size_t>(b)]} << (8 * b);
        out[i] = static_cast<int>(u);
    }
    return out;
}

std::string ItemsToJson(std::span<const ItemController> items) {
    json records = json::array();
    for (const auto& i : items) {
        json r = json::object();
        r["ItemID"] = i.ItemID;
        r["TypeOfItem"] = i.TypeOfItem;
        r["LevelItem"] = i.LevelItem;
        r["isUse"] = i.isUse;
        records.push_back(std::move(r));
    }
    return Wrap(std::move(records));
}

std::string HeroesBagToJson(std::span<const HeroesBag> bags) {
    json records = json::array();
    for (const auto& b : bags) {
        json r = json::object();
        r["BagID"] = b.BagID;
        r["IDItem1"] = b.IDItem1;
        r["IDItem2"] = b.IDItem2;
        r["IDItem3"] = b.IDItem3;
        r["IDItem4"] = b.IDItem4;
        r["IDItem5"] = b.IDItem5;
        r["IDItem6"] = b.IDItem6;
        records.push_back(std::move(r));
    }
    return Wrap(std::move(records));
}

std::string SkillLevelsToJson(std::span<const LevelSkillHeroes> levels) {
    json records = json::array();
    for (const auto& l : levels) {
        json r = json::object();
        r["x"] = ForJson(l.x);
        r["y"] = ForJson(l.y);
        r["z"] = ForJson(l.z);
        r["w"] = ForJson(l.w);
        records.push_back(std::move(r));
    }
    return Wrap(std::move(records));
}

std::optional<std::vector<ItemController>> ItemsFromJson(std::string_view text) {
    return ParseList<ItemController>(text, [](const json& r) -> std::optional<ItemController> {
        const auto id = ReadInt(r, "ItemID"), type = ReadInt(r, "TypeOfItem"),
                   level = ReadInt(r, "LevelItem"), use = ReadInt(r, "isUse");
        if (!id || !type || !level || !use) return std::nullopt;
        return ItemController::Create(*id, *type, *level, *use);
    });
}

std::optional<std::vector<HeroesBag>> HeroesBagFromJson(std::string_view text) {
    return ParseList<HeroesBag>(text, [](const json& r) -> std::optional<HeroesBag> {
        const auto id = ReadInt(r, "BagID"), a = ReadInt(r, "IDItem1"), b = ReadInt(r, "IDItem2"),
                   c = ReadInt(r, "IDItem3"), d = ReadInt(r, "IDItem4"), e = ReadInt(r, "IDItem5"),
                   f = ReadInt(r, "IDItem6");
        if (!id || !a || !b || !c || !d || !e || !f) return std::nullopt;
        return HeroesBag::Create(*id, *a, *b, *c, *d, *e, *f);
    });
}

std::optional<std::vector<LevelSkillHeroes>> SkillLevelsFromJson(std::string_view text) {
    return ParseList<LevelSkillHeroes>(text, [](const json& r) -> std::optional<LevelSkillHeroes> {
        const auto x = ReadFloat(r, "x"), y = ReadFloat(r, "y"), z = ReadFloat(r, "z"), w = ReadFloat(r, "w");
        if (!x || !y || !z || !w) return std::nullopt;
        return LevelSkillHeroes{*x, *y, *z, *w};
    });
}

}  // namespace SaveFormat
