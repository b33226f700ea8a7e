/*
 * Reads and compares a record's key figures, and opens the PostgreSQL or SQLite backend according
 * to the form of the database spec.
 */
#include "core/SaveStore.h"

#include <nlohmann/json.hpp>

#include "core/PostgresSaveStore.h"
#include "core/SqliteSaveStore.h"

namespace oak_server {

KeyFigures KeyFigures::Of(std::string_view dataJson) {
    KeyFigures figures;
    // The final false turns parse exceptions off: broken text yields a discarded value, which is
    // not an object, so the figures stay empty.
    const auto json = nlohmann::json::parse(dataJson.begin(), dataJson.end(), nullptr, false);
    if (!json.is_object()) return figures;
    auto read = [&](const char* name, std::optional<int64_t>& out) {
        const auto it = json.find(name);
        if (it != json.end() && it->is_number_integer()) out = it->get<int64_t>();
    };
    read("key_stage", figures.keyStage);
    read("totalCoin", figures.totalCoin);
    read("totalDiamond", figures.totalDiamond);
    read("levelCastle", figures.levelCastle);
    return figures;
}

bool KeyFigures::IsBehind(const KeyFigures& best) const {
    // Without both figures on each side there is nothing to compare. Stage counts first: 12 with
    // castle 9 is behind 13 with castle 1.
    if (!HasProgress() || !best.HasProgress()) return false;
    return *keyStage < *best.keyStage || (*keyStage == *best.keyStage && *levelCastle < *best.levelCastle);
}

bool SaveStore::IsPostgresUrl(std::string_view spec) {
    return spec.starts_with("postgresql://") || spec.starts_with("postgres://");
}

std::unique_ptr<SaveStore> SaveStore::Open(const std::string& spec, std::string& error, Clock clock,
                                           DatabaseTimeouts timeouts) {
    if (!clock) clock = [] { return std::time(nullptr); };
    if (IsPostgresUrl(spec)) return PostgresSaveStore::Open(spec, error, std::move(clock), timeouts);
    return SqliteSaveStore::Open(spec, error, std::move(clock));
}

}  // namespace oak_server
