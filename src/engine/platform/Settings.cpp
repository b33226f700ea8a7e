#include "engine/platform/Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Log.h"

using nlohmann::json;

namespace {
json gRoot = json::object();
std::set<std::string> gDeclared;

// Walks "a.b.c"; nullptr if any step is missing.
const json* Lookup(const std::string& key) {
    const json* node = &gRoot;
    size_t start = 0;
    while (true) {
        const size_t dot = key.find('.', start);
        const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
}

json& Slot(const std::string& key) {
    json* node = &gRoot;
    size_t start = 0;
    while (true) {
        const size_t dot = key.find('.', start);
        const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) *node = json::object();
        node = &(*node)[part];
        if (dot == std::string::npos) return *node;
        start = dot + 1;
    }
}

void CollectLeaves(const json& node, const std::string& prefix, std::vector<std::string>& out) {
    if (!node.is_object()) {
        out.push_back(prefix);
        return;
    }
    for (auto it = node.begin(); it != node.end(); ++it)
        CollectLeaves(it.value(), prefix.empty() ? it.key() : prefix + "." + it.key(), out);
}
}  // namespace

namespace Settings {

bool Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // no file: defaults
    std::stringstream ss;
    ss << in.rdbuf();
    if (!LoadFromString(ss.str())) {
        Log::Error("settings file {} is not a JSON object; using the defaults", path);
        return false;
    }
    return true;
}

bool LoadFromString(const std::string& text) {
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    gRoot = std::move(parsed);
    return true;
}

void Clear() { gRoot = json::object(); }

void DeclareKeys(const std::vector<std::string>& keys) { gDeclared.insert(keys.begin(), keys.end()); }

void ReportUnknownKeys() {
    std::vector<std::string> leaves;
    CollectLeaves(gRoot, "", leaves);
    for (const auto& k : leaves) {
        bool known = gDeclared.count(k) != 0;
        // A declared parent ("login") covers its members.
        for (size_t dot = k.rfind('.'); !known && dot != std::string::npos; dot = k.rfind('.', dot - 1)) {
            known = gDeclared.count(k.substr(0, dot)) != 0;
            if (dot == 0) break;
        }
        if (!known) Log::Once(LogLevel::Warning, "setting:" + k, "unknown setting \"" + k + "\" ignored");
    }
}

bool Has(const std::string& key) { return Lookup(key) != nullptr; }

std::string GetString(const std::string& key, const std::string& fallback) {
    const json* v = Lookup(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

bool GetBool(const std::string& key, bool fallback) {
    const json* v = Lookup(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

double GetNumber(const std::string& key, double fallback) {
    const json* v = Lookup(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

void SetString(const std::string& key, const std::string& value) { Slot(key) = value; }
void SetBool(const std::string& key, bool value) { Slot(key) = value; }
void SetNumber(const std::string& key, double value) { Slot(key) = value; }

}  // namespace Settings
