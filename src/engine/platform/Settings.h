#pragma once
// settings.json in the data folder (or --config FILE): one JSON object. Every key the game reads
// is declared once in Settings.cpp with its type, default and allowed values. Loading checks the
// file against that table: an unknown key, a value of the wrong type or outside its allowed
// values gets one line (the key, what was expected, the default used) and the default stands; a
// syntax error gives its line and column and every default stands. Keys are dotted paths:
// "saveServer.baseUrl".
#include <cstdint>
#include <string>
#include <vector>

namespace Settings {

enum class Type { Bool, Int, String };

/// One declared key. `fallback` is the default written as JSON ("true", "65536", "\"later\"").
struct Key {
    const char* name;
    Type type;
    const char* fallback;
    std::vector<const char*> allowed = {};  // strings: the only values accepted (empty: any)
    bool secret = false;                    // never logged, not even when it is refused
    int64_t minimum = 0;                    // integers
    bool isoDateTime = false;               // strings: empty or "YYYY-MM-DDTHH:MM:SS[Z|±HH:MM]"
};

/// The declared keys, in the order the README lists them.
const std::vector<Key>& Declared();

/// Loads the file. A missing file means the defaults. Returns false (after one line) if it
/// exists but cannot be used as a whole (a folder, a syntax error, not an object); problems with
/// single keys are reported and the rest of the file still applies.
bool Load(const std::string& path);
/// Replaces the settings with a JSON text (tests), checked like a file. `origin` prefixes the
/// lines it logs. Returns false if the text as a whole cannot be used.
bool LoadFromString(const std::string& json, const std::string& origin = "settings");
/// Back to the defaults.
void Clear();

/// True if the loaded file (or a test) gave this key a valid value.
bool Has(const std::string& key);

/// Typed reads of declared keys: the loaded value, else the declared default. Reading a key that
/// is not declared is a programming error: it is logged once and gives false / 0 / "".
bool Bool(const std::string& key);
int64_t Int(const std::string& key);
std::string String(const std::string& key);

/// Older reads with a caller's fallback, used when the key was not set.
std::string GetString(const std::string& key, const std::string& fallback = "");
bool GetBool(const std::string& key, bool fallback = false);
double GetNumber(const std::string& key, double fallback = 0);

/// Sets a value for this run (tests and command-line overrides); not written back.
void SetString(const std::string& key, const std::string& value);
void SetBool(const std::string& key, bool value);
void SetNumber(const std::string& key, double value);

}  // namespace Settings
