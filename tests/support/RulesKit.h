#pragma once
// What a rules test needs: a progress of its own (ProgressStore) and, for the rules that read
// prices, the game database, opened once per test program over a copy of its own and only read.
// No scene, no prefab and no process-wide state.
#include <filesystem>
#include <memory>

#include <optional>

#include "data/DataService.h"
#include "services/Notice.h"
#include "state/Progress.h"

namespace testkit {

/// A notice's catalogue number, or -1 for none: the tests pin the numbers the catalogue shows.
inline int NoticeNumber(std::optional<Notice> notice) {
    return notice ? static_cast<int>(*notice) : -1;
}

/// The game database of this test program.
inline const DataService& GameData() {
    static const std::unique_ptr<DataService> data = [] {
        namespace fs = std::filesystem;
        const fs::path dir = fs::path(OAK_BUILD_DIR) / "rules_data";
        fs::create_directories(dir);
        const fs::path copy = dir / (fs::read_symlink("/proc/self/exe").filename().string() + ".db");
        fs::remove(copy);
        return std::make_unique<DataService>(copy.string(),
                                             (fs::path(OAK_ASSET_DIR) / "Vorlash.db").string());
    }();
    return *data;
}

/// A fresh install's progress and a view of it; `s` is for setting up and checking, `p` is
/// what the rules take.
struct RulesProgress {
    RulesProgress() = default;
    RulesProgress(const RulesProgress&) = delete;  // the view would still show the original
    RulesProgress& operator=(const RulesProgress&) = delete;

    ProgressStore s;
    Progress p = s.View();
};

}  // namespace testkit
