#pragma once
// The JSON form of the store's records, shared by the local save, the cloud record and the run
// report. State-internal: include it from .cpp files only (it brings in nlohmann).
#include <nlohmann/json.hpp>
#include <optional>

#include "state/Records.h"

namespace RecordJson {

/// Ordered, so records keep their fields in field order.
using Json = nlohmann::ordered_json;

/// The shortest text that reads back as the same float, so 1.1f is written 1.1. A value that
/// is not finite is written as 1.
double Float(float v);

Json ToJson(const ItemController& item);
Json ToJson(const HeroesBag& bag);
Json ToJson(const LevelSkillHeroes& levels);

/// A value that is a whole number inside int's range, or nullopt.
std::optional<int> AsInt(const Json& value);
/// A member that is a whole number inside int's range, or nullopt.
std::optional<int> ReadInt(const Json& obj, const char* name);
/// A member that is a number a float can hold, or nullopt.
std::optional<float> ReadFloat(const Json& obj, const char* name);

/// A record whose members are all present with the right kind, or nullopt. An item's type
/// must be one of the equipment types.
std::optional<ItemController> ReadItem(const Json& obj);
std::optional<HeroesBag> ReadBag(const Json& obj);
std::optional<LevelSkillHeroes> ReadSkillLevels(const Json& obj);

}  // namespace RecordJson
