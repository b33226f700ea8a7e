#pragma once
// One cloud record per user id, kept in an SQLite file (WAL journal, one transaction per write).
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;

namespace oak_server {

struct LookupResult {
    enum class Status { Found, Missing, Failed };
    Status status = Status::Missing;
    std::string dataJson;  ///< the record text exactly as it was stored, when Found
    std::string error;     ///< database error text, when Failed
};

struct WriteResult {
    enum class Status { Written, AlreadyExists, Failed };
    Status status = Status::Failed;
    std::string error;  ///< database error text, when Failed
};

/// Thread-safe: the HTTP front calls it from its worker threads; calls are serialised.
class SaveStore {
public:
    /// Layout version written to PRAGMA user_version; a newer file is refused rather than guessed at.
    static constexpr int kSchemaVersion = 1;
    static constexpr int kBusyTimeoutMs = 5000;

    /// Opens the file (created if missing) and prepares the table. Returns nullptr and sets `error`
    /// when the file cannot be used.
    static std::unique_ptr<SaveStore> Open(const std::string& path, std::string& error);

    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    LookupResult Get(std::string_view userId);
    /// Adds a new user; an existing record is left untouched and reported as AlreadyExists.
    WriteResult Create(std::string_view userId, std::string_view dataJson, std::string_view version);
    /// Replaces the user's record, adding the user when unknown.
    WriteResult Set(std::string_view userId, std::string_view dataJson, std::string_view version);

private:
    explicit SaveStore(sqlite3* db) : db_(db) {}
    WriteResult Write(const char* sql, std::string_view userId, std::string_view dataJson,
                      std::string_view version);

    std::mutex mutex_;
    sqlite3* db_;
};

}  // namespace oak_server
