#include "engine/platform/Prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Platform.h"

namespace {

using Value = std::variant<int, std::string>;
using Table = std::map<std::string, Value, std::less<>>;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY, "
    "kind TEXT NOT NULL CHECK (kind IN ('int','string')), "
    "value NOT NULL)";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::string path;
    bool opened = false;  // Open() ran (successfully or not); no lazy reopen until Close()
    bool readOnly = false;
    bool toldReadOnly = false;
    Table committed;                                             // what the file holds
    Table current;                                               // what the game sees
    std::map<std::string, std::string, std::less<>> unreadable;  // rows that did not load, as text
    int failAfterRows = -1;
    bool toldWriteFailure = false;
    bool toldBackupFailure = false;
    int64_t lastBackup = 0;  // clock seconds of the newest backup, 0: none
};

Store gStore;
std::function<void()> gWriteFailureListener;
std::function<int64_t()> gClock;

int64_t Now() {
    return gClock ? gClock() : static_cast<int64_t>(std::time(nullptr));
}

std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

void CloseDb() {
    sqlite3_finalize(gStore.upsert);
    sqlite3_finalize(gStore.remove);
    sqlite3_close(gStore.db);
    gStore.upsert = gStore.remove = nullptr;
    gStore.db = nullptr;
}

bool Exec(const char* sql) {
    return sqlite3_exec(gStore.db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reads every row; rows of an unexpected shape are skipped with one line each and their text
// kept in `unreadable`.
bool LoadRows(Table& out, std::map<std::string, std::string, std::less<>>& unreadable) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(gStore.db, kSelectAll, -1, &st, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (!k || !kind) continue;
        const std::string key = k;
        const std::string kindText = kind;
        if (kindText == "int" && sqlite3_column_type(st, 2) == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                out[key] = static_cast<int>(v);
                continue;
            }
        } else if (kindText == "string" && sqlite3_column_type(st, 2) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            out[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, 2)));
            continue;
        }
        const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        unreadable[key] =
            raw ? std::string(raw, static_cast<size_t>(sqlite3_column_bytes(st, 2))) : std::string();
        Log::Warn("preference \"{}\" has an unreadable value and is ignored", key);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

void EnsureOpen() {
    if (!gStore.opened) Prefs::Open(Paths::DataDir());
}

bool Bind(sqlite3_stmt* st, const std::string& key, const Value* value) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        return false;
    if (!value) return true;
    if (const int* i = std::get_if<int>(value)) {
        return sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC) == SQLITE_OK &&
               sqlite3_bind_int(st, 3, *i) == SQLITE_OK;
    }
    const std::string& s = std::get<std::string>(*value);
    return sqlite3_bind_text(st, 2, "string", -1, SQLITE_STATIC) == SQLITE_OK &&
           sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Writes the differences between `committed` and `current`. Returns an error text or "".
std::string WriteChanges() {
    int rows = 0;
    auto step = [&](sqlite3_stmt* st) -> std::string {
        if (gStore.failAfterRows >= 0 && rows >= gStore.failAfterRows) return "simulated write failure";
        ++rows;
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE ? "" : ErrorText(gStore.db);
    };
    for (const auto& [key, value] : gStore.committed) {
        if (gStore.current.contains(key)) continue;
        if (!Bind(gStore.remove, key, nullptr)) return ErrorText(gStore.db);
        if (auto err = step(gStore.remove); !err.empty()) return err;
    }
    for (const auto& [key, value] : gStore.current) {
        auto it = gStore.committed.find(key);
        if (it != gStore.committed.end() && it->second == value) continue;
        if (!Bind(gStore.upsert, key, &value)) return ErrorText(gStore.db);
        if (auto err = step(gStore.upsert); !err.empty()) return err;
    }
    return "";
}

constexpr auto kAnyWrite = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                           std::filesystem::perms::others_write;

// False when the folder, or the file if it exists, lets nobody write.
bool Writable(const std::string& dir, const std::string& file) {
    std::error_code ec;
    const auto folder = std::filesystem::status(dir, ec);
    if (!ec && (folder.permissions() & kAnyWrite) == std::filesystem::perms::none) return false;
    const auto f = std::filesystem::status(file, ec);
    if (!ec && std::filesystem::exists(f) && (f.permissions() & kAnyWrite) == std::filesystem::perms::none)
        return false;
    return true;
}

bool IsReadOnlyError(sqlite3* db) {
    if (!db) return false;
    const int rc = sqlite3_errcode(db);
    return rc == SQLITE_READONLY || rc == SQLITE_CANTOPEN || rc == SQLITE_PERM || rc == SQLITE_IOERR;
}

// "file:" URI of a path: the characters a URI gives a meaning to are escaped.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 15];
            uri += hex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri;
}

// Opens gStore.path and prepares the statements.
bool OpenDb() {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(gStore.path.c_str(), &gStore.db, flags, nullptr) != SQLITE_OK) return false;
    sqlite3_busy_timeout(gStore.db, 2000);
    // WAL keeps a commit to one append; NORMAL sync is still atomic (a crash loses at most the
    // last save, never half of it).
    return Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") && Exec(kCreateTable) &&
           sqlite3_prepare_v2(gStore.db, kUpsert, -1, &gStore.upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(gStore.db, kDelete, -1, &gStore.remove, nullptr) == SQLITE_OK;
}

// Opens gStore.path for reading only; nothing is created. A store closed cleanly in WAL mode
// has no log left beside it and is read as immutable, which needs no -shm file in the folder.
bool OpenDbReadOnly() {
    std::string uri = FileUri(gStore.path);
    if (!std::filesystem::exists(gStore.path + "-wal")) uri += "?immutable=1";
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    return sqlite3_open_v2(uri.c_str(), &gStore.db, flags, nullptr) == SQLITE_OK;
}

bool IntegrityOk(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_step(st) == SQLITE_ROW;
    if (ok) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        ok = text && std::string(text) == "ok";
    }
    sqlite3_finalize(st);
    return ok;
}

// A copy that opens read-only, passes its integrity check and holds the prefs table.
bool UsableCopy(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
                  SQLITE_OK &&
              IntegrityOk(db);
    if (ok) {
        sqlite3_stmt* st = nullptr;
        ok = sqlite3_prepare_v2(db, kSelectAll, -1, &st, nullptr) == SQLITE_OK;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
}

int64_t ModifiedTime(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_mtime) : 0;
}

std::string UtcStamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

struct Restored {
    std::string copy;   // the backup put in place, "" when none
    std::string aside;  // where the damaged file went
};

// Sets the damaged file (and its log) aside under one name and puts the newest good copy in its
// place. Nothing is touched when there is no good copy.
Restored RestoreNewestCopy() {
    namespace fs = std::filesystem;
    std::string copy;
    for (int n = 1; n <= Prefs::kBackupCount && copy.empty(); ++n)
        if (UsableCopy(Prefs::BackupPath(n))) copy = Prefs::BackupPath(n);
    if (copy.empty()) return {};
    std::error_code ec;
    std::string aside = gStore.path + ".damaged-" + UtcStamp();
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = gStore.path + ".damaged-" + UtcStamp() + "-" + std::to_string(n);
    fs::rename(gStore.path, aside, ec);
    if (ec) return {};
    if (fs::exists(gStore.path + "-wal", ec)) fs::rename(gStore.path + "-wal", aside + "-wal", ec);
    fs::remove(gStore.path + "-shm", ec);
    const std::string restoring = gStore.path + ".restoring";
    fs::copy_file(copy, restoring, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(restoring, gStore.path, ec);
    if (ec) {
        fs::remove(restoring, ec);
        return {"", aside};
    }
    return {copy, aside};
}

// Copies the committed file to backup-1, moving the older copies on; a copy is made only once
// the newest is kBackupIntervalSeconds old, except that `refreshNewest` rewrites backup-1 in
// place before then. A failed copy leaves the older ones as they are.
void MakeBackup(bool refreshNewest) {
    namespace fs = std::filesystem;
    const int64_t now = Now();
    const bool due = gStore.lastBackup == 0 || now - gStore.lastBackup >= Prefs::kBackupIntervalSeconds ||
                     now < gStore.lastBackup;
    if (!due && !refreshNewest) return;
    const std::string fresh = gStore.path + ".backup-new";
    std::error_code ec;
    fs::remove(fresh, ec);
    sqlite3* dst = nullptr;
    bool ok =
        sqlite3_open_v2(fresh.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", gStore.db, "main");
        ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(b) == SQLITE_OK && ok;
        // A copy in rollback mode is one file, readable without a -shm beside it.
        ok = ok && sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    const std::string err = ErrorText(dst);
    sqlite3_close(dst);
    if (ok) {
        if (due)
            for (int n = Prefs::kBackupCount; n > 1; --n)
                fs::rename(Prefs::BackupPath(n - 1), Prefs::BackupPath(n), ec);
        fs::rename(fresh, Prefs::BackupPath(1), ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(fresh, ec);
        if (!gStore.toldBackupFailure) Log::Warn("preferences backup not made ({}): {}", gStore.path, err);
        gStore.toldBackupFailure = true;
        return;
    }
    if (due) gStore.lastBackup = now;
}

// Crash trials: with OAK_SAVE_STATES=FILE every state the store holds at open, and every state
// a save is about to commit, is appended to FILE as one JSON line, so a checker can tell whether
// the file after a kill is one of them or a mix.
void RecordState(const Table& table) {
    static const char* file = std::getenv("OAK_SAVE_STATES");
    if (!file || !*file) return;
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : table) {
        if (const int* i = std::get_if<int>(&value))
            j[key] = {"int", *i};
        else
            j[key] = {"string", std::get<std::string>(value)};
    }
    if (std::FILE* f = std::fopen(file, "a")) {
        // Each line starts on a line of its own, even after one a kill cut short.
        const std::string line =
            "\n" + j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

}  // namespace

namespace Prefs {

bool Open(const std::string& dir) {
    Close();
    gStore.opened = true;
    gStore.path = dir + "/prefs.sqlite";
    gStore.readOnly = !Writable(dir, gStore.path);
    bool ok = !gStore.readOnly && OpenDb();
    if (!ok && !gStore.readOnly && IsReadOnlyError(gStore.db)) gStore.readOnly = true;
    Table rows;
    std::map<std::string, std::string, std::less<>> unreadable;
    if (gStore.readOnly) {
        CloseDb();
        Log::Error("the data folder {} cannot be written; progress will not be saved this run", dir);
        // Nothing stored yet: the game starts afresh in memory.
        if (!std::filesystem::exists(gStore.path)) return true;
        ok = OpenDbReadOnly();
    }
    std::string why;
    if (ok && !gStore.readOnly && !IntegrityOk(gStore.db)) {
        ok = false;
        why = "it fails its integrity check";
    }
    ok = ok && LoadRows(rows, unreadable);
    if (!ok && why.empty()) why = ErrorText(gStore.db);
    if (!ok && !gStore.readOnly && !IsReadOnlyError(gStore.db)) {
        CloseDb();
        rows.clear();
        unreadable.clear();
        if (const Restored r = RestoreNewestCopy(); !r.copy.empty()) {
            ok = OpenDb() && LoadRows(rows, unreadable);
            if (ok)
                Log::Warn("preferences {} could not be used ({}): set aside as {}, restored from {}",
                          gStore.path, why, r.aside, r.copy);
            else
                why = ErrorText(gStore.db);
        }
    }
    if (!ok) {
        Log::Error("cannot open preferences {}: {}; progress will not be saved this run", gStore.path, why);
        CloseDb();
        return false;
    }
    if (!gClock) gStore.lastBackup = ModifiedTime(Prefs::BackupPath(1));
    RecordState(rows);
    gStore.committed = rows;
    gStore.current = std::move(rows);
    gStore.unreadable = std::move(unreadable);
    return true;
}

void OpenInMemory() {
    Close();
    gStore.opened = true;
    gStore.readOnly = true;
    gStore.toldReadOnly = true;
}

void Close() {
    CloseDb();
    gStore.committed.clear();
    gStore.current.clear();
    gStore.unreadable.clear();
    gStore.path.clear();
    gStore.opened = false;
    gStore.readOnly = false;
    gStore.toldReadOnly = false;
    gStore.failAfterRows = -1;
    gStore.toldWriteFailure = false;
    gStore.toldBackupFailure = false;
    gStore.lastBackup = 0;
}

bool IsOpen() {
    return gStore.db != nullptr;
}

bool IsReadOnly() {
    return gStore.opened && gStore.readOnly;
}

const std::string& FilePath() {
    return gStore.path;
}

int GetInt(const std::string& key, int defaultValue) {
    EnsureOpen();
    auto it = gStore.current.find(key);
    if (it == gStore.current.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string GetString(const std::string& key, const std::string& defaultValue) {
    EnsureOpen();
    auto it = gStore.current.find(key);
    if (it == gStore.current.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void SetInt(const std::string& key, int value) {
    EnsureOpen();
    gStore.current[key] = value;
    gStore.unreadable.erase(key);
}

void SetString(const std::string& key, const std::string& value) {
    EnsureOpen();
    gStore.current[key] = value;
    gStore.unreadable.erase(key);
}

bool HasKey(const std::string& key) {
    EnsureOpen();
    return gStore.current.contains(key);
}

bool HasInt(const std::string& key) {
    EnsureOpen();
    auto it = gStore.current.find(key);
    return it != gStore.current.end() && std::holds_alternative<int>(it->second);
}

void DeleteKey(const std::string& key) {
    EnsureOpen();
    gStore.current.erase(key);
    gStore.unreadable.erase(key);
}

void DeleteAll() {
    EnsureOpen();
    gStore.current.clear();
    gStore.unreadable.clear();
}

std::optional<std::string> UnreadableValue(const std::string& key) {
    EnsureOpen();
    auto it = gStore.unreadable.find(key);
    if (it == gStore.unreadable.end()) return std::nullopt;
    return it->second;
}

bool Save(Backup backup) {
    EnsureOpen();
    if (gStore.readOnly) {
        if (gStore.committed == gStore.current) return true;
        if (!gStore.toldReadOnly)
            Log::Error("preferences not saved: the data folder of {} is read-only", gStore.path);
        gStore.toldReadOnly = true;
        return false;
    }
    if (!gStore.db) {
        Log::Error("preferences not saved: the store {} is not open", gStore.path);
        return false;
    }
    if (gStore.committed == gStore.current) return true;
    std::string err;
    if (!Exec("BEGIN IMMEDIATE")) {
        err = ErrorText(gStore.db);
    } else {
        err = WriteChanges();
        if (err.empty()) RecordState(gStore.current);
        if (err.empty() && !Exec("COMMIT")) err = ErrorText(gStore.db);
        if (!err.empty()) Exec("ROLLBACK");
    }
    gStore.failAfterRows = -1;
    if (!err.empty()) {
        // The previous save stays whole; the player hears of it once, not at every save.
        if (gStore.toldWriteFailure) {
            Log::Debug("preferences not saved ({}): {}", gStore.path, err);
            return false;
        }
        Log::Error("preferences not saved ({}): {}; the previous save is kept", gStore.path, err);
        gStore.toldWriteFailure = true;
        if (gWriteFailureListener) gWriteFailureListener();
        return false;
    }
    gStore.committed = gStore.current;
    MakeBackup(backup == Backup::RefreshNewest);
    Platform::PersistData();
    return true;
}

std::string BackupPath(int n) {
    return gStore.path + ".backup-" + std::to_string(n);
}

void SetWriteFailureListener(std::function<void()> listener) {
    gWriteFailureListener = std::move(listener);
}

void SetClockForTests(std::function<int64_t()> clock) {
    gClock = std::move(clock);
}

void SimulateWriteFailure(int rows) {
    EnsureOpen();
    gStore.failAfterRows = rows < 0 ? -1 : rows;
}

}  // namespace Prefs
