#pragma once
// The embedded backend: one SQLite file in WAL mode, every write one transaction.
#include <mutex>

#include "core/SaveStore.h"

struct sqlite3;

namespace oak_server {

class SqliteSaveStore final : public SaveStore {
public:
    /// Layout version written to PRAGMA user_version; a newer file is refused rather than guessed at.
    /// 1: the latest record only; 2: with its history.
    static constexpr int kSchemaVersion = 2;
    static constexpr int kBusyTimeoutMs = 5000;

    static std::unique_ptr<SaveStore> Open(const std::string& path, std::string& error, Clock clock);
    ~SqliteSaveStore() override;

    LookupResult Get(std::string_view userId) override;
    WriteResult Create(std::string_view userId, std::string_view dataJson, std::string_view version) override;
    WriteResult Set(std::string_view userId, std::string_view dataJson, std::string_view version) override;
    VersionsResult Versions(std::string_view userId) override;
    RestoreResult Restore(std::string_view userId, int64_t number) override;
    bool Ping(std::string& error) override;

private:
    SqliteSaveStore(sqlite3* db, Clock clock) : db_(db), clock_(std::move(clock)) {}
    /// Inside a transaction: makes `dataJson` the latest version. Returns the new version number,
    /// 0 when `create` found the user already there, -1 on a database error.
    int64_t WriteVersion(std::string_view userId, std::string_view dataJson, std::string_view version,
                         bool create);
    WriteResult Write(std::string_view userId, std::string_view dataJson, std::string_view version,
                      bool create);

    std::mutex mutex_;
    sqlite3* db_;
    Clock clock_;
};

}  // namespace oak_server
