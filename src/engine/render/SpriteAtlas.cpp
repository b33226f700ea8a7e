#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

using nlohmann::json;

namespace {
std::unique_ptr<SpriteAtlas> gMain;
unsigned gGeneration = 1;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
}  // namespace

bool SpriteAtlas::Load(const std::string& indexPath, std::string& error) {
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
    pixelsPerUnit_ = root.value("pixelsPerUnit", 100.0f);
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
        info.page = s.value("page", 0);
        info.x = s.value("x", 0);
        info.y = s.value("y", 0);
        info.w = s.value("w", 0);
        info.h = s.value("h", 0);
        info.pivotX = s.value("pivotX", 0.5f);
        info.pivotY = s.value("pivotY", 0.5f);
        info.width = s.value("width", static_cast<float>(info.w) / pixelsPerUnit_);
        info.height = s.value("height", static_cast<float>(info.h) / pixelsPerUnit_);
        if (info.page < 0 || info.page >= static_cast<int>(pages_.size()) || info.w <= 0 || info.h <= 0) {
            Log::Warn("atlas: sprite \"{}\" has a bad page or rectangle, skipped", info.key);
            continue;
        }
        sprites_.push_back(std::move(info));
    }
    std::sort(sprites_.begin(), sprites_.end(),
              [](const SpriteInfo& a, const SpriteInfo& b) { return a.key < b.key; });
    return true;
}

int SpriteAtlas::IndexOf(const std::string& key) const {
    auto it = std::lower_bound(sprites_.begin(), sprites_.end(), key,
                               [](const SpriteInfo& s, const std::string& k) { return s.key < k; });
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
    gMain = std::move(atlas);
    ++gGeneration;
    return ok;
}

unsigned SpriteAtlas::Generation() {
    return gGeneration;
}
