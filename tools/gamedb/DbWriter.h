#pragma once
// Writes tables of records into a fresh SQLite file so that the same rows always give the same
// bytes: fixed page size, rollback journal, one transaction, fixed insert order, VACUUM.
#include <sqlite3.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/Tables.h"

namespace gamedb {

class DbWriter {
public:
    ~DbWriter();
    /// Creates `path` anew (an existing file is removed first).
    bool Open(const std::string& path);
    bool Exec(const std::string& sql);
    /// Commits, compacts and closes.
    bool Finish();
    const std::string& Error() const { return error_; }

    template <typename T>
    bool WriteTable(const std::vector<T>& rows) {
        std::string create = std::string("CREATE TABLE ") + Table<T>::name + " (";
        std::string params;
        T probe{};
        Table<T>::Fields(probe, [&](const char* column, auto& field) {
            if (!params.empty()) {
                create += ", ";
                params += ", ";
            }
            create += std::string(column) + " " + ColumnType<std::decay_t<decltype(field)>>();
            params += "?";
        });
        if (!Exec(create + ")")) return false;
        sqlite3_stmt* stmt = nullptr;
        const std::string insert = std::string("INSERT INTO ") + Table<T>::name + " VALUES (" + params + ")";
        if (sqlite3_prepare_v2(db_, insert.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return Fail(insert);
        bool ok = true;
        for (const T& row : rows) {
            int index = 1;
            Table<T>::Fields(row, [&](const char*, const auto& field) { Bind(stmt, index++, field); });
            if (sqlite3_step(stmt) != SQLITE_DONE) {
                ok = Fail(insert);
                break;
            }
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        return ok;
    }

private:
    static void Bind(sqlite3_stmt* s, int i, int v) { sqlite3_bind_int(s, i, v); }
    // Reals are written as the short decimals they were made from (4 places), not as the
    // float's binary expansion.
    static void Bind(sqlite3_stmt* s, int i, float v) {
        sqlite3_bind_double(s, i, std::round(static_cast<double>(v) * 10000.0) / 10000.0);
    }
    static void Bind(sqlite3_stmt* s, int i, const std::string& v) {
        sqlite3_bind_text(s, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    bool Fail(const std::string& what);

    sqlite3* db_ = nullptr;
    std::string error_;
};

}  // namespace gamedb
