/*
 * Converts items, equipment bags and skill levels to JSON objects and back. Reading builds up from
 * AsInt through ReadInt and ReadFloat to whole records, and a failure at any step comes back as
 * nullopt, so a caller gets a complete record or none. Nothing is clamped or filled with a default
 * on the way in.
 */
#include "state/RecordJson.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/DecimalText.h"
#include "state/GameManager.h"

namespace RecordJson {

double Float(float v) {
    // JSON has no infinity or NaN (they would be written as null, which no reader takes): a
    // value that is not a number is written as the starting level.
    if (!std::isfinite(v)) v = 1;
    // Widening 1.1f directly gives about 1.10000002, and those extra digits would reach the file.
    // Going through the float's shortest text gives the double nearest 1.1 instead; d starts as
    // the widened value in case the parse leaves it unset.
    const std::string text = fmt::format("{}", v);
    double d = v;
    DecimalText::Parse(text, d);
    return d;
}

Json ToJson(const ItemController& i) {
    return Json{
        {"ItemID", i.ItemID}, {"TypeOfItem", i.TypeOfItem}, {"LevelItem", i.LevelItem}, {"isUse", i.isUse}};
}

Json ToJson(const HeroesBag& b) {
    return Json{{"BagID", b.BagID},     {"IDItem1", b.IDItem1}, {"IDItem2", b.IDItem2},
                {"IDItem3", b.IDItem3}, {"IDItem4", b.IDItem4}, {"IDItem5", b.IDItem5},
                {"IDItem6", b.IDItem6}};
}

Json ToJson(const LevelSkillHeroes& l) {
    return Json{{"x", Float(l.x)}, {"y", Float(l.y)}, {"z", Float(l.z)}, {"w", Float(l.w)}};
}

std::optional<int> AsInt(const Json& value) {
    // A number held as floating point is refused even when it is whole, so 3 is accepted and 3.0
    // is not.
    if (!value.is_number_integer()) return std::nullopt;
    // An unsigned value can exceed the signed 64-bit range and would wrap if read as int64, so it
    // is compared in its own type first; 3000000000 ends here as nullopt.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<int> ReadInt(const Json& obj, const char* name) {
    if (!obj.is_object()) return std::nullopt;
    auto it = obj.find(name);
    return it == obj.end() ? std::nullopt : AsInt(*it);
}

std::optional<float> ReadFloat(const Json& obj, const char* name) {
    if (!obj.is_object()) return std::nullopt;
    auto it = obj.find(name);
    // Integers count as numbers too, so a level written as 1 reads the same as 1.0.
    if (it == obj.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // Outside float's range the value would become infinite.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<ItemController> ReadItem(const Json& r) {
    const auto id = ReadInt(r, "ItemID"), type = ReadInt(r, "TypeOfItem"), level = ReadInt(r, "LevelItem"),
               use = ReadInt(r, "isUse");
    if (!id || !type || !level || !use) return std::nullopt;
    // The type indexes every equipment table; an item of no known type is not an item.
    if (*type < 0 || *type >= GameManager::kItemTypes) return std::nullopt;
    return ItemController::Create(*id, *type, *level, *use);
}

std::optional<HeroesBag> ReadBag(const Json& r) {
    const auto id = ReadInt(r, "BagID"), a = ReadInt(r, "IDItem1"), b = ReadInt(r, "IDItem2"),
               c = ReadInt(r, "IDItem3"), d = ReadInt(r, "IDItem4"), e = ReadInt(r, "IDItem5"),
               f = ReadInt(r, "IDItem6");
    // One missing or unreadable slot rejects the whole bag; an empty slot still has to be present,
    // as -1.
    if (!id || !a || !b || !c || !d || !e || !f) return std::nullopt;
    return HeroesBag::Create(*id, *a, *b, *c, *d, *e, *f);
}

std::optional<LevelSkillHeroes> ReadSkillLevels(const Json& r) {
    const auto x = ReadFloat(r, "x"), y = ReadFloat(r, "y"), z = ReadFloat(r, "z"), w = ReadFloat(r, "w");
    if (!x || !y || !z || !w) return std::nullopt;
    return LevelSkillHeroes{*x, *y, *z, *w};
}

}  // namespace RecordJson
