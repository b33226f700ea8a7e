/*
 * Prints a user's stored versions as a table and restores one of them, turning the store's results
 * into process exit codes. Results go to `out` and failures to `err`, so the table can be piped
 * without error text in it. Neither command keeps state; both work through the SaveStore they are
 * given.
 */
#include "core/AdminCommands.h"

#include <ctime>

namespace oak_server {
namespace {

// A figure that is absent prints as a dash, which keeps it apart from a real 0.
std::string Figure(const std::optional<int64_t>& value) {
    return value ? std::to_string(*value) : "-";
}

// The text is 20 characters long for a four-digit year, which is the width of the table's second
// column.
std::string Utc(std::time_t t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

int ListVersions(SaveStore& store, const std::string& userId, std::FILE* out, std::FILE* err) {
    const VersionsResult list = store.Versions(userId);
    if (!list.ok) {
        std::fprintf(err, "cannot read the versions: %s\n", list.error.c_str());
        return 1;
    }
    if (list.versions.empty()) {
        std::fprintf(err, "user %s has no stored versions\n", userId.c_str());
        return 1;
    }
    // The widths here must match those of the row format below, or the columns drift apart.
    std::fprintf(out, "%8s  %-20s  %8s  %9s  %11s  %12s  %11s  %s\n", "version", "stored (UTC)", "bytes",
                 "key_stage", "totalCoin", "totalDiamond", "levelCastle", "note");
    for (const VersionInfo& v : list.versions) {
        // Compares addresses, so the loop variable has to stay a reference; a copy would never
        // equal the last element.
        const bool latest = &v == &list.versions.back();
        std::string note = latest ? "latest" : "";
        if (v.flagged)
            note += std::string(note.empty() ? "" : "; ") + "best progress; an upload behind it came";
        std::fprintf(out, "%8lld  %-20s  %8zu  %9s  %11s  %12s  %11s  %s\n", static_cast<long long>(v.number),
                     Utc(v.storedAt).c_str(), v.size, Figure(v.figures.keyStage).c_str(),
                     Figure(v.figures.totalCoin).c_str(), Figure(v.figures.totalDiamond).c_str(),
                     Figure(v.figures.levelCastle).c_str(), note.c_str());
    }
    return 0;
}

int RestoreVersion(SaveStore& store, const std::string& userId, int64_t number, std::FILE* out,
                   std::FILE* err) {
    const RestoreResult result = store.Restore(userId, number);
    switch (result.status) {
        case RestoreResult::Status::Restored:
            std::fprintf(out, "version %lld of user %s is the latest again (stored as version %lld)\n",
                         static_cast<long long>(number), userId.c_str(),
                         static_cast<long long>(result.newNumber));
            return 0;
        case RestoreResult::Status::NoSuchVersion:
            std::fprintf(err, "user %s has no version %lld (list them with: versions --user %s)\n",
                         userId.c_str(), static_cast<long long>(number), userId.c_str());
            return 1;
        // Leaves the switch for the shared error output below, the one path that prints the
        // store's own error text.
        case RestoreResult::Status::Failed:
            break;
    }
    std::fprintf(err, "cannot restore: %s\n", result.error.c_str());
    return 1;
}

}  // namespace oak_server
