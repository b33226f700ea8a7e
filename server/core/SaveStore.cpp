#include "core/SaveStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace oak_server {
namespace {

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS user_data ("
    " user_id    TEXT PRIMARY KEY NOT NULL,"
    " data_json  TEXT NOT NULL,"
    " version    TEXT NOT NULL,"
    " created_at INTEGER NOT NULL,"
    " updated_at INTEGER NOT NULL"
    ") WITHOUT ROWID";

constexpr const char* kSelect = "SELECT data_json FROM user_data WHERE user_id = ?1";

constexpr const char* kInsertNew =
    "INSERT INTO user_data (user_id, data_json, version, created_at, updated_at)"
    " VALUES (?1, ?2, ?3, ?4, ?4) ON CONFLICT (user_id) DO NOTHING";

constexpr const char* kUpsert =
    "INSERT INTO user_data (user_id, data_json, version, created_at, updated_at)"
    " VALUES (?1, ?2, ?3, ?4, ?4) ON CONFLICT (user_id) DO UPDATE SET"
    " data_json = excluded.data_json, version = excluded.version, updated_at = excluded.updated_at";

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
    return Stmt(raw);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool BindText(sqlite3_stmt* s, int index, std::string_view text) {
    return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
           SQLITE_OK;
}

// Runs a statement that yields one text row, e.g. a PRAGMA.
bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    Stmt s = Prepare(db, sql);
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return false;
    const auto* text = sqlite3_column_text(s.get(), 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    return true;
}

}  // namespace

std::unique_ptr<SaveStore> SaveStore::Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        return nullptr;
    }
    auto fail = [&](const std::string& what) {
        error = what + ": " + sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        return nullptr;
    };
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    std::string mode;
    if (!QueryText(db, "PRAGMA journal_mode = WAL", mode)) return fail("cannot switch to WAL journal");
    if (mode != "wal") {
        error = "the database refuses the WAL journal (mode is \"" + mode + "\")";
        sqlite3_close_v2(db);
        return nullptr;
    }
    // A save server must not lose an acknowledged upload on power loss.
    if (!Exec(db, "PRAGMA synchronous = FULL")) return fail("cannot set synchronous mode");

    std::string versionText;
    if (!QueryText(db, "PRAGMA user_version", versionText)) return fail("cannot read the schema version");
    const int version = std::atoi(versionText.c_str());
    if (version > kSchemaVersion) {
        error = "the database has schema version " + std::to_string(version) + ", newer than this server's " +
                std::to_string(kSchemaVersion);
        sqlite3_close_v2(db);
        return nullptr;
    }
    if (!Exec(db, "BEGIN IMMEDIATE") || !Exec(db, kCreateSchema) ||
        !Exec(db, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str()) ||
        !Exec(db, "COMMIT")) {
        std::string msg = sqlite3_errmsg(db);
        Exec(db, "ROLLBACK");
        error = "cannot prepare the table: " + msg;
        sqlite3_close_v2(db);
        return nullptr;
    }
    return std::unique_ptr<SaveStore>(new SaveStore(db));
}

SaveStore::~SaveStore() {
    sqlite3_close_v2(db_);
}

LookupResult SaveStore::Get(std::string_view userId) {
    std::lock_guard lock(mutex_);
    LookupResult result;
    Stmt s = Prepare(db_, kSelect);
    if (!s || !BindText(s.get(), 1, userId)) {
        result.status = LookupResult::Status::Failed;
        result.error = sqlite3_errmsg(db_);
        return result;
    }
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(s.get(), 0));
        const int size = sqlite3_column_bytes(s.get(), 0);
        result.status = LookupResult::Status::Found;
        result.dataJson.assign(text ? text : "", text ? static_cast<size_t>(size) : 0);
    } else if (rc == SQLITE_DONE) {
        result.status = LookupResult::Status::Missing;
    } else {
        result.status = LookupResult::Status::Failed;
        result.error = sqlite3_errmsg(db_);
    }
    return result;
}

WriteResult SaveStore::Create(std::string_view userId, std::string_view dataJson, std::string_view version) {
    return Write(kInsertNew, userId, dataJson, version);
}

WriteResult SaveStore::Set(std::string_view userId, std::string_view dataJson, std::string_view version) {
    return Write(kUpsert, userId, dataJson, version);
}

WriteResult SaveStore::Write(const char* sql, std::string_view userId, std::string_view dataJson,
                             std::string_view version) {
    std::lock_guard lock(mutex_);
    WriteResult result;
    auto fail = [&] {
        result.status = WriteResult::Status::Failed;
        result.error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return result;
    };
    if (!Exec(db_, "BEGIN IMMEDIATE")) return fail();
    {
        Stmt s = Prepare(db_, sql);
        if (!s || !BindText(s.get(), 1, userId) || !BindText(s.get(), 2, dataJson) ||
            !BindText(s.get(), 3, version) ||
            sqlite3_bind_int64(s.get(), 4, static_cast<sqlite3_int64>(std::time(nullptr))) != SQLITE_OK ||
            sqlite3_step(s.get()) != SQLITE_DONE) {
            return fail();
        }
    }
    const int changed = sqlite3_changes(db_);
    if (!Exec(db_, "COMMIT")) return fail();
    result.status = changed > 0 ? WriteResult::Status::Written : WriteResult::Status::AlreadyExists;
    return result;
}

}  // namespace oak_server
