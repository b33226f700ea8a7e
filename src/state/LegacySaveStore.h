#pragma once
// The save-file store of earlier versions, read once at start to take old saves over and
// never written. Entries are named like the preference keys; the lists are the tagged entries
// "myfileKeldra.txt?tag=Items", "...?tag=ItemBags" and "...?tag=HeroesBag".
// This build has no reader for that file format, so the default store reports every entry as
// absent; tests install their own.
#include <optional>
#include <string>
#include <vector>

#include "state/Records.h"

class LegacySaveStore {
public:
    virtual ~LegacySaveStore() = default;
    virtual std::optional<int> GetInt(const std::string& key) const = 0;
    virtual std::optional<std::vector<int>> GetIntArray(const std::string& key) const = 0;
    virtual std::optional<std::vector<ItemController>> GetItems(const std::string& tag) const = 0;
    virtual std::optional<std::vector<HeroesBag>> GetHeroesBags(const std::string& tag) const = 0;
};

/// Every entry absent.
class NoLegacySaveStore final : public LegacySaveStore {
public:
    std::optional<int> GetInt(const std::string&) const override { return std::nullopt; }
    std::optional<std::vector<int>> GetIntArray(const std::string&) const override { return std::nullopt; }
    std::optional<std::vector<ItemController>> GetItems(const std::string&) const override {
        return std::nullopt;
    }
    std::optional<std::vector<HeroesBag>> GetHeroesBags(const std::string&) const override {
        return std::nullopt;
    }
};
