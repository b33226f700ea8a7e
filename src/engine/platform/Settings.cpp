/*
 * Reads a JSON settings file, drops whatever the declared table does not accept, and answers
 * lookups by dotted key from one shared tree. Load hands the text to LoadFromString, which parses
 * it, nests flat names, checks the members and only then replaces the tree. Bool, Int and String
 * go through the table and fall back to its defaults, while GetString, GetBool and GetNumber skip
 * it and use the caller's fallback. The setters write into the same tree without checking.
 */
#include "engine/platform/Settings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

using nlohmann::json;

namespace Settings {

// The third member of an entry is JSON text, parsed by DefaultOf, so a text default carries its
// own inner quotes. A setting needs an entry here: without one, Check drops it from the file and
// Value logs it as undeclared. The order of entries is also the order in which messages list the
// names.
const std::vector<Key>& Declared() {
    static const std::vector<Key> keys = {
        {"saveServer.baseUrl", Type::String, "\"https://save.zenmora.com\""},
        {"saveServer.caFile", Type::String, "\"\""},
        {"saveServer.maxReplyBytes", Type::Int, "4194304", {}, false, 1},
        {"timeService.url", Type::String, "\"\""},
        {"timeService.accessKey", Type::String, "\"\"", {}, true},
        {"timeService.maxReplyBytes", Type::Int, "65536", {}, false, 1},
        {"login.facebookUserId", Type::String, "\"\""},
        {"login.googleUserId", Type::String, "\"\""},
        {"login.fail", Type::Bool, "false"},
        {"login.tokenKeyFile", Type::String, "\"\""},
        {"ads.interstitialReady", Type::Bool, "true"},
        {"ads.rewardedReady", Type::Bool, "true"},
        {"ads.rewardedOutcome", Type::String, "\"watched\"", {"watched", "skipped"}},
        {"ads.appKey", Type::String, "\"\"", {}, true},
        {"ads.videoAppId", Type::String, "\"\"", {}, true},
        {"ads.videoUnitId", Type::String, "\"\"", {}, true},
        {"store.initialised", Type::Bool, "true"},
        {"store.outcome", Type::String, "\"success\"", {"success", "failure"}},
        {"review.answer", Type::String, "\"later\"", {"rate", "feedback", "later", "refuse"}},
        {"review.supportEmail", Type::String, "\"\""},
        {"review.iosAppId", Type::String, "\"\""},
        {"links.facebookPageApp", Type::String,
         "\"fb://facewebmodal/f?href=https://www.facebook.com/OakwardenGame\""},
        {"links.facebookPageWeb", Type::String, "\"https://www.facebook.com/OakwardenGame\""},
        {"links.storePage", Type::String, "\"market://details?id=com.zenmora.oakwarden\""},
        {"network.online", Type::Bool, "true"},
        {"device.language", Type::String, "\"\""},
        {"device.now", Type::String, "\"\"", {}, false, 0, true},
        {"fontFile", Type::String, "\"\""},
    };
    return keys;
}

}  // namespace Settings

namespace {
// Nested objects, one level per dotted part. It holds only values that were loaded or set, never
// defaults, so an empty object means that every declared setting reads as its default.
json gRoot = json::object();

// Returns null for an undeclared name. The pointer stays valid, as it points into the static
// table.
const Settings::Key* Find(const std::string& name) {
    for (const auto& k : Settings::Declared())
        if (name == k.name) return &k;
    return nullptr;
}

// "saveServer" is a group if some declared key starts with "saveServer.".
bool IsGroup(const std::string& prefix) {
    // The added dot makes the match end at a whole part: "store" matches "store.outcome", but
    // "sto" does not.
    const std::string start = prefix + ".";
    for (const auto& k : Settings::Declared())
        if (std::string_view(k.name).starts_with(start)) return true;
    return false;
}

// The names one level below `group` ("" for the top level), each once, in declaration order.
std::string Members(const std::string& group) {
    std::vector<std::string> names;
    const std::string start = group.empty() ? "" : group + ".";
    for (const auto& k : Settings::Declared()) {
        const std::string_view name(k.name);
        if (!name.starts_with(start)) continue;
        std::string_view rest = name.substr(start.size());
        // For the top level, "saveServer.baseUrl" is cut to "saveServer", while "fontFile" has no
        // dot and stays whole because substr accepts npos as a length.
        rest = rest.substr(0, rest.find('.'));
        if (std::find(names.begin(), names.end(), rest) == names.end()) names.emplace_back(rest);
    }
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

json DefaultOf(const Settings::Key& k) {
    return json::parse(k.fallback);
}

// Walks one part at a time: "ads.appKey" finds "ads" in the root, then "appKey" inside it. Returns
// null if a part is absent or a value that is not an object stands in the way. The pointer leads
// into gRoot, so it must not be kept across a load, a clear or a set.
const json* Lookup(const std::string& key) {
    const json* node = &gRoot;
    size_t start = 0;
    while (true) {
        const size_t dot = key.find('.', start);
        const std::string part =
            key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
}

// The writing counterpart of Lookup: it creates the parts that are missing and returns the final
// one for assignment. A value in the path that is not an object is replaced by an empty object, so
// its old content is lost.
json& Slot(const std::string& key) {
    json* node = &gRoot;
    size_t start = 0;
    while (true) {
        const size_t dot = key.find('.', start);
        const std::string part =
            key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) *node = json::object();
        node = &(*node)[part];
        if (dot == std::string::npos) return *node;
        start = dot + 1;
    }
}

std::string Describe(const json& v, bool secret) {
    // For a secret only the kind of value is named, which keeps its content out of the log.
    if (secret) {
        if (v.is_string()) return "a text";
        if (v.is_number()) return "a number";
        return v.is_object() ? "an object" : v.is_array() ? "a list" : "a value";
    }
    std::string text = v.dump();
    // A text of more than 40 bytes is cut to 37 plus three dots, so 40 in all.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

bool Digits(std::string_view s, size_t at, size_t n) {
    // Asking past the end gives false, so callers can probe a position without checking the length
    // first.
    if (at + n > s.size()) return false;
    for (size_t i = at; i < at + n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// "2026-03-01T08:30:00", optionally with fractional seconds and "Z" or "+07:00".
bool IsIsoDateTime(std::string_view s) {
    // The length test comes before the first direct index: once 19 characters are known to exist,
    // s[4] to s[16] can be read.
    if (!Digits(s, 0, 4) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2) || s[7] != '-' ||
        !Digits(s, 8, 2) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2) || s[13] != ':' ||
        !Digits(s, 14, 2) || s[16] != ':' || !Digits(s, 17, 2))
        return false;
    const int month = std::stoi(std::string(s.substr(5, 2))), day = std::stoi(std::string(s.substr(8, 2)));
    const int hour = std::stoi(std::string(s.substr(11, 2))),
              minute = std::stoi(std::string(s.substr(14, 2)));
    const int second = std::stoi(std::string(s.substr(17, 2)));
    // The fields are digits only and cannot be negative, so hour, minute and second need just an
    // upper limit. Second 60 passes, as in a leap second.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return false;
    size_t i = 19;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!Digits(s, i, 1)) return false;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
    if (i == s.size()) return true;
    if (s[i] == 'Z') return i + 1 == s.size();
    // For "2026-03-01T08:30:00+07:00" i is 19: digits at 20 and 21, the colon at 22, digits at 23
    // and 24, and the text must end at 25, which is i + 6.
    return (s[i] == '+' || s[i] == '-') && Digits(s, i + 1, 2) && i + 3 < s.size() && s[i + 3] == ':' &&
           Digits(s, i + 4, 2) && i + 6 == s.size();
}

// What the key expects, in words; empty if `v` is acceptable.
std::string Problem(const Settings::Key& k, const json& v) {
    switch (k.type) {
        case Settings::Type::Bool:
            return v.is_boolean() ? "" : "true or false";
        case Settings::Type::Int:
            // The JSON type counts, not just the value: 65536.0 in the file is parsed as a
            // floating-point number and is refused.
            if (v.is_number_integer() && v.get<int64_t>() >= k.minimum) return "";
            return "a whole number of at least " + std::to_string(k.minimum);
        case Settings::Type::String: {
            if (!k.allowed.empty()) {
                std::string list;
                for (const char* a : k.allowed)
                    list += std::string(list.empty() ? "" : ", ") + "\"" + a + "\"";
                if (v.is_string())
                    for (const char* a : k.allowed)
                        if (v.get<std::string>() == a) return "";
                return "one of " + list;
            }
            if (k.isoDateTime) {
                // The empty text is accepted beside a date-time, because it is the declared
                // default of such a key.
                if (v.is_string() && (v.get<std::string>().empty() || IsIsoDateTime(v.get<std::string>())))
                    return "";
                return "a date-time such as \"2026-03-01T08:30:00Z\", or \"\"";
            }
            return v.is_string() ? "" : "a text in quotes";
        }
    }
    return "";
}

// Edit distance, for "did you mean".
size_t Distance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, because the next column needs this value of the
            // previous pass as its diagonal.
            const size_t up = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// "; did you mean "x"?" naming the declared key (or group) nearest to an unknown one, when one
// is near enough to be what was meant.
std::string NearestKnown(const std::string& name) {
    std::string best;
    // The limit grows with the name: 12 characters allow a distance of up to 4, and anything
    // shorter than 9 allows 2. The 1 is added because the comparison below is strict, which also
    // lets the first declared name win a tie.
    size_t bestDistance = std::max<size_t>(2, name.size() / 3) + 1;
    auto consider = [&](const std::string& known) {
        const size_t d = Distance(name, known);
        if (d < bestDistance) {
            bestDistance = d;
            best = known;
        }
    };
    for (const auto& k : Settings::Declared()) {
        const std::string full = k.name;
        consider(full);
        // Each leading part is tried too, so a misspelt "ad" can be answered with the group "ads".
        for (size_t dot = full.find('.'); dot != std::string::npos; dot = full.find('.', dot + 1))
            consider(full.substr(0, dot));
    }
    return best.empty() ? "" : "; did you mean \"" + best + "\"?";
}

// A member written flat with a dotted name ("device.now": ..., as the settings table names it)
// is the same setting as the nested form; it is moved there. Given both ways, the nested one
// stands and the flat one is reported.
void Unflatten(json& object, const std::string& origin) {
    for (auto it = object.begin(); it != object.end();) {
        const std::string key = it.key();
        const size_t dot = key.find('.');
        // A name without a dot, or whose first dot is at either end, cannot be split into two
        // parts and is left for Check to judge.
        if (dot == std::string::npos || dot == 0 || dot + 1 == key.size()) {
            ++it;
            continue;
        }
        // The value is moved out and the key was copied above, because erase destroys both.
        json value = std::move(it.value());
        it = object.erase(it);
        json& group = object[key.substr(0, dot)];
        const std::string rest = key.substr(dot + 1);
        // The operator[] above inserts null when the group is absent, and this turns it into an
        // object. A group written as null in the file is treated the same way.
        if (group.is_null()) group = json::object();
        if (!group.is_object() || group.contains(rest)) {
            Log::Warn("{}: setting \"{}\" is given twice, flat and nested; the nested one stands", origin, key);
            continue;
        }
        // Only the first dot is split here. "a.b.c" becomes "b.c" inside "a", and the recursion at
        // the end splits that in turn. The walk can restart safely because each move takes one
        // dotted name away from this level.
        group[rest] = std::move(value);
        it = object.begin();  // the group may be new: walk again
    }
    for (auto& [key, value] : object.items())
        if (value.is_object()) Unflatten(value, origin);
}

// Checks one object of the file against the table, removing what cannot be used.
void Check(json& object, const std::string& prefix, const std::string& origin) {
    for (auto it = object.begin(); it != object.end();) {
        const std::string name = prefix.empty() ? it.key() : prefix + "." + it.key();
        bool keep = true;
        if (const Settings::Key* k = Find(name)) {
            const std::string expected = Problem(*k, it.value());
            if (!expected.empty()) {
                Log::Warn("{}: setting \"{}\": expected {}, got {}; using the default{}", origin, name,
                          expected, Describe(it.value(), k->secret),
                          k->secret ? "" : " " + DefaultOf(*k).dump());
                keep = false;
            }
        } else if (IsGroup(name)) {
            if (it.value().is_object()) {
                Check(it.value(), name, origin);
            } else {
                Log::Warn("{}: setting \"{}\": expected an object with {}, got {}; using the defaults",
                          origin, name, Members(name), Describe(it.value(), false));
                keep = false;
            }
        } else {
            const std::string members = Members(prefix);
            Log::Warn("{}: unknown setting \"{}\" ignored{} ({} {})", origin, name, NearestKnown(name),
                      prefix.empty() ? "known settings:" : prefix + " has", members);
            keep = false;
        }
        // The loop header has no increment: erase returns the member after the removed one, so
        // none is skipped.
        it = keep ? std::next(it) : object.erase(it);
    }
}

// 1-based line and column of a byte offset.
std::pair<size_t, size_t> LineColumn(const std::string& text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// nlohmann's message without its "[json.exception...] parse error at line L, column C: " lead.
std::string Reason(const std::string& what) {
    // Cuts at the first ": ", which ends the lead of a parse error; a message without one comes
    // back whole.
    const size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}
}  // namespace

namespace Settings {

bool Load(const std::string& path) {
    std::error_code ec;
    // Tested first because on some systems opening a folder as a stream succeeds and only the
    // reading fails.
    if (std::filesystem::is_directory(path, ec)) {
        Log::Error("settings file {} is a folder, not a file; using the defaults", path);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A missing file is a normal case and counts as success; one that exists but cannot be
        // opened is an error.
        if (!std::filesystem::exists(path, ec)) return true;  // no file: defaults
        Log::Error("settings file {} cannot be read; using the defaults", path);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadFromString(ss.str(), path);
}

// Returns false only when the text as a whole is unusable, and then empties the tree so the
// declared defaults apply. Single members that are unknown or invalid are logged and dropped, and
// the result is still true.
bool LoadFromString(const std::string& text, const std::string& origin) {
    json parsed;
    try {
        parsed = json::parse(text);
    } catch (const json::parse_error& e) {
        // e.byte is one past the offending character.
        const auto [line, column] = LineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        Log::Error("{}:{}:{}: {}; using the defaults", origin, line, column, Reason(e.what()));
        gRoot = json::object();
        return false;
    } catch (const json::exception& e) {
        // A number too large for any type ("1e999") is out of range, not a parse error.
        Log::Error("{}: {}; using the defaults", origin, Reason(e.what()));
        gRoot = json::object();
        return false;
    }
    if (!parsed.is_object()) {
        Log::Error("{}: expected one JSON object {{ ... }}, got {}; using the defaults", origin,
                   parsed.is_array() ? "a list" : Describe(parsed, false));
        gRoot = json::object();
        return false;
    }
    // Unflatten must come first. Check would accept a flat "device.now", since the full name is
    // declared, but Lookup walks nested objects and would never find it.
    Unflatten(parsed, origin);
    Check(parsed, "", origin);
    gRoot = std::move(parsed);
    return true;
}

void Clear() {
    gRoot = json::object();
}

// True only for something loaded or set, not for a key that merely has a default. A group present
// in the tree counts as well.
bool Has(const std::string& key) {
    return Lookup(key) != nullptr;
}

namespace {
// Returns the stored value if it passes Problem, else the declared default. The test is repeated
// here because the setters store without checking. An undeclared key is logged once and gives JSON
// null, which the typed readers below turn into false, 0 or an empty text.
json Value(const std::string& key) {
    const Key* k = Find(key);
    if (!k) {
        Log::Once(LogLevel::Error, "setting-undeclared:" + key,
                  "setting \"" + key + "\" is read but not declared");
        return nullptr;
    }
    const json* v = Lookup(key);
    return v && Problem(*k, *v).empty() ? *v : DefaultOf(*k);
}
}  // namespace

bool Bool(const std::string& key) {
    // The type test covers the null of an undeclared key and a declared key of another type; both
    // read as false.
    const json v = Value(key);
    return v.is_boolean() && v.get<bool>();
}

int64_t Int(const std::string& key) {
    const json v = Value(key);
    return v.is_number_integer() ? v.get<int64_t>() : 0;
}

std::string String(const std::string& key) {
    const json v = Value(key);
    return v.is_string() ? v.get<std::string>() : "";
}

// Reads the tree without the table: an undeclared key is not logged, and a declared key that was
// neither loaded nor set gives the caller's fallback, not the table's default.
std::string GetString(const std::string& key, const std::string& fallback) {
    const json* v = Lookup(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

bool GetBool(const std::string& key, bool fallback) {
    const json* v = Lookup(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

// Integers and floating-point numbers both count, and either is converted to double.
double GetNumber(const std::string& key, double fallback) {
    const json* v = Lookup(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

// Nothing is refused here, but String() tests the value on reading: after "ads.rewardedOutcome" is
// set to a word outside its list, String() returns the default "watched" while GetString() returns
// the word.
void SetString(const std::string& key, const std::string& value) {
    Slot(key) = value;
}
void SetBool(const std::string& key, bool value) {
    Slot(key) = value;
}
// Setting "timeService.maxReplyBytes" to 1024.0 stores the integer 1024. With 1024.5 a
// floating-point number is stored, which Problem refuses, so Int() gives the default 65536.
void SetNumber(const std::string& key, double value) {
    // Whole numbers stay integers so Int() reads them.
    if (value == static_cast<double>(static_cast<int64_t>(value)))
        Slot(key) = static_cast<int64_t>(value);
    else
        Slot(key) = value;
}

}  // namespace Settings
