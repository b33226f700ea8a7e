/*
 * Opens a fresh database inside one transaction, runs statements in it and commits at the end; a
 * failed step returns false and leaves its text in error_.
 */
#include "DbWriter.h"

#include <cstdio>

namespace gamedb {

DbWriter::~DbWriter() {
    if (db_) sqlite3_close(db_);
}

bool DbWriter::Open(const std::string& path) {
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return Fail("open " + path);
    // The page size only takes effect before the file has content, and the journal mode cannot
    // change inside a transaction, so BEGIN comes last.
    return Exec("PRAGMA page_size = 4096") && Exec("PRAGMA journal_mode = DELETE") &&
           Exec("PRAGMA user_version = 1") && Exec("BEGIN");
}

bool DbWriter::Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    error_ = sql + ": " + (message ? message : "failed");
    sqlite3_free(message);
    return false;
}

bool DbWriter::Finish() {
    // VACUUM cannot run inside a transaction.
    const bool ok = Exec("COMMIT") && Exec("VACUUM");
    if (sqlite3_close(db_) != SQLITE_OK && ok) error_ = "close failed";
    db_ = nullptr;
    return ok && error_.empty();
}

bool DbWriter::Fail(const std::string& what) {
    error_ = what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    return false;
}

}  // namespace gamedb
