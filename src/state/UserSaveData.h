#pragma once
// The cloud record: the whole saved progress as one JSON object, members in a fixed order,
// written compact. It is what the save server stores per user.
#include <string>

namespace UserSaveData {

/// The record built from the current store (GameManager and DataController).
std::string Build();

/// Replaces the store's saved fields by those of `json`. All or nothing: a record that does
/// not parse, misses a member or has an array of the wrong length changes nothing, and
/// `error` says why. "countDragon" goes into countResetDragon; `rate` is not touched. A record
/// that reads is then checked and repaired exactly as a local load is (SaveRepair).
bool Restore(const std::string& json, std::string& error);

}  // namespace UserSaveData
