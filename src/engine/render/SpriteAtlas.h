#pragma once
// The sprite atlas index: every sprite key with its page, pixel rectangle, pivot and world size.
// Immutable once loaded; the renderers look keys up here. Loaded once, from
// `atlas/atlas.json` in the package folder unless a test loads another file first.
#include <string>
#include <vector>

struct SpriteInfo {
    std::string key;
    int page = 0;
    /// Top-left pixel and size in the page image.
    int x = 0, y = 0, w = 0, h = 0;
    /// Normalised pivot, origin bottom-left, y up.
    float pivotX = 0.5f, pivotY = 0.5f;
    /// Size in world units.
    float width = 0, height = 0;
};

/// Marks a string literal as an atlas key, so the check that every key named in the code exists
/// in the atlas finds keys kept in tables. Literals passed to SetSprite, to a SpriteRenderer's
/// constructor or assigned to a `sprite` field are found without it.
constexpr const char* SpriteKey(const char* key) {
    return key;
}

class SpriteAtlas {
public:
    /// Reads an index file; pages are resolved relative to its folder. On failure returns
    /// false with `error` set and leaves the atlas empty.
    bool Load(const std::string& indexPath, std::string& error);

    /// Index of the key, or -1.
    int IndexOf(const std::string& key) const;
    const SpriteInfo* Find(const std::string& key) const;
    const SpriteInfo& At(int index) const { return sprites_[static_cast<size_t>(index)]; }
    int Count() const { return static_cast<int>(sprites_.size()); }
    /// Every key, sorted.
    std::vector<std::string> Keys() const;

    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Full paths of the page images.
    const std::vector<std::string>& pages() const { return pages_; }
    bool empty() const { return sprites_.empty(); }

    /// The game's atlas: loaded from Paths::Asset("atlas/atlas.json") on first use (a missing
    /// or broken index is logged once; every sprite then draws as a missing one).
    static const SpriteAtlas& Main();
    /// Tests and tools: replaces the game's atlas with this index. Returns false on failure.
    static bool LoadMain(const std::string& indexPath);
    /// Bumped whenever the main atlas changes, so cached lookups know to refresh.
    static unsigned Generation();

private:
    float pixelsPerUnit_ = 100;
    std::vector<std::string> pages_;
    std::vector<SpriteInfo> sprites_;  // sorted by key
};
