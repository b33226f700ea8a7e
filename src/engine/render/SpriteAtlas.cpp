/*
 * Reads a JSON sprite index into a vector sorted by key and answers lookups by binary search. Load
 * takes the pages first, since each sprite is checked against the page list, then keeps the
 * sprites whose numbers are usable and sorts them. One process-wide atlas sits in gMain, built by
 * the first Main() or installed by LoadMain; both advance gGeneration, which tells holders of
 * sprite indexes that those may no longer be valid.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

using nlohmann::json;

namespace {
std::unique_ptr<SpriteAtlas> gMain;
// Starts at 1, so a cache that begins with generation 0 is stale on its first comparison.
unsigned gGeneration = 1;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
// A member read as a number: `fallback` when absent, nullopt when it is not a number T can hold
// (a hand-edited index must not throw out of the loader or overflow a conversion).
template <typename T>
std::optional<T> Member(const json& obj, const char* name, T fallback) {
    const auto it = obj.find(name);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // Tested in double before the cast, because converting an out-of-range value to an integer T
    // is undefined. The negated form also refuses NaN.
    if (!(v >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
          v <= static_cast<double>(std::numeric_limits<T>::max())))
        return std::nullopt;
    // For an integer T, 3.0 is refused as well as 3.5: the JSON type counts, not the value.
    if constexpr (std::is_integral_v<T>)
        if (!it->is_number_integer()) return std::nullopt;
    return static_cast<T>(v);
}

}  // namespace

bool SpriteAtlas::Load(const std::string& indexPath, std::string& error) {
    // Cleared up front, so an early return leaves nothing from a previous Load behind.
    sprites_.clear();
    pages_.clear();
    std::ifstream in(indexPath, std::ios::binary);
    if (!in) {
        error = "cannot open " + indexPath;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const json root = json::parse(ss.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = indexPath + " is not valid JSON";
        return false;
    }
    const std::string folder = FolderOf(indexPath);
    pixelsPerUnit_ = Member(root, "pixelsPerUnit", 100.0f).value_or(100.0f);
    if (!(pixelsPerUnit_ > 0)) pixelsPerUnit_ = 100;
    if (auto it = root.find("pages"); it != root.end() && it->is_array())
        for (const auto& p : *it)
            if (p.is_string()) pages_.push_back(folder + "/" + p.get<std::string>());
    const auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_object()) {
        error = indexPath + " has no \"sprites\" object";
        pages_.clear();
        return false;
    }
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        const json& s = it.value();
        if (!s.is_object()) continue;
        SpriteInfo info;
        info.key = it.key();
        const auto page = Member(s, "page", 0), x = Member(s, "x", 0), y = Member(s, "y", 0),
                   w = Member(s, "w", 0), h = Member(s, "h", 0);
        const auto pivotX = Member(s, "pivotX", 0.5f), pivotY = Member(s, "pivotY", 0.5f);
        // Without a "width" the size follows from the pixels: w = 200 at 100 pixels per unit gives
        // 2 world units. value_or(0) only keeps the expression valid when w itself is bad; the
        // check below then drops the sprite.
        const auto width = Member(s, "width", static_cast<float>(w.value_or(0)) / pixelsPerUnit_);
        const auto height = Member(s, "height", static_cast<float>(h.value_or(0)) / pixelsPerUnit_);
        if (!page || !x || !y || !w || !h || !pivotX || !pivotY || !width || !height) {
            Log::Warn("atlas: sprite \"{}\" has a member that is not a usable number, skipped", info.key);
            continue;
        }
        info.page = *page;
        info.x = *x;
        info.y = *y;
        info.w = *w;
        info.h = *h;
        info.pivotX = *pivotX;
        info.pivotY = *pivotY;
        info.width = *width;
        info.height = *height;
        if (info.page < 0 || info.page >= static_cast<int>(pages_.size()) || info.w <= 0 || info.h <= 0) {
            Log::Warn("atlas: sprite \"{}\" has a bad page or rectangle, skipped", info.key);
            continue;
        }
        sprites_.push_back(std::move(info));
    }
    // IndexOf searches by this order, and a sprite's position after the sort is the index handed
    // out.
    std::sort(sprites_.begin(), sprites_.end(),
              [](const SpriteInfo& a, const SpriteInfo& b) { return a.key < b.key; });
    return true;
}

int SpriteAtlas::IndexOf(const std::string& key) const {
    auto it = std::lower_bound(sprites_.begin(), sprites_.end(), key,
                               [](const SpriteInfo& s, const std::string& k) { return s.key < k; });
    // lower_bound stops at the first key not less than the one sought: with "a" and "c" stored,
    // "b" lands on "c", so equality must be checked too.
    return it != sprites_.end() && it->key == key ? static_cast<int>(it - sprites_.begin()) : -1;
}

const SpriteInfo* SpriteAtlas::Find(const std::string& key) const {
    const int i = IndexOf(key);
    return i < 0 ? nullptr : &sprites_[static_cast<size_t>(i)];
}

std::vector<std::string> SpriteAtlas::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(sprites_.size());
    for (const auto& s : sprites_) keys.push_back(s.key);
    return keys;
}

const SpriteAtlas& SpriteAtlas::Main() {
    if (!gMain) {
        // Set before loading, so a failed load leaves an empty atlas that later calls return
        // without trying again.
        gMain = std::make_unique<SpriteAtlas>();
        std::string error;
        if (!gMain->Load(Paths::Asset("atlas/atlas.json"), error))
            Log::Error("sprite atlas not loaded: {}; sprites show as magenta boxes", error);
        ++gGeneration;
    }
    return *gMain;
}

bool SpriteAtlas::LoadMain(const std::string& indexPath) {
    auto atlas = std::make_unique<SpriteAtlas>();
    std::string error;
    const bool ok = atlas->Load(indexPath, error);
    if (!ok) Log::Error("sprite atlas not loaded: {}", error);
    // Replaced even on failure, so the main atlas is then empty. References and SpriteInfo
    // pointers taken from the old one dangle from here on.
    gMain = std::move(atlas);
    ++gGeneration;
    return ok;
}

unsigned SpriteAtlas::Generation() {
    return gGeneration;
}
