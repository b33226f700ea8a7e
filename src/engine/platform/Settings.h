#pragma once
// settings.json in the data folder (or --config FILE): one JSON object. A missing file or key
// means the default; an unknown key is logged once; a malformed file is reported in one line
// and the defaults are used. Keys are dotted paths: "saveServer.baseUrl".
#include <string>
#include <vector>

namespace Settings {

/// Loads the file; returns false (after one log line) if it exists but cannot be used.
bool Load(const std::string& path);
/// Replaces the settings with a JSON text (tests). Returns false if it does not parse.
bool LoadFromString(const std::string& json);
void Clear();

/// Declares a key as known, so it is not reported as unknown. Modules declare their keys.
void DeclareKeys(const std::vector<std::string>& dottedKeys);
/// Logs every key of the loaded file that nobody declared (once each).
void ReportUnknownKeys();

bool Has(const std::string& key);
std::string GetString(const std::string& key, const std::string& fallback = "");
bool GetBool(const std::string& key, bool fallback = false);
double GetNumber(const std::string& key, double fallback = 0);
/// Sets a value for this run (tests and command-line overrides); not written back.
void SetString(const std::string& key, const std::string& value);
void SetBool(const std::string& key, bool value);
void SetNumber(const std::string& key, double value);

}  // namespace Settings
