#pragma once
// Helpers of the database tests: scratch folders, a log capture and a small fixture writer
// that builds tables from the same schema the game reads.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/Tables.h"
#include "engine/core/Log.h"

namespace datatest {

/// An empty folder under the build tree, named after the test.
inline std::filesystem::path ScratchDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(OAK_BUILD_DIR) / "test_data_scratch" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// Collects log lines while it lives.
struct LogCapture {
    std::vector<std::pair<LogLevel, std::string>> lines;
    LogCapture() {
        Log::SetSink(
            [this](LogLevel level, std::string_view line) { lines.emplace_back(level, std::string(line)); });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(l.second);
        return out;
    }
};

/// Writes a fixture database table by table; the file is complete when the writer goes away.
class FixtureDb {
public:
    explicit FixtureDb(const std::filesystem::path& path) {
        std::filesystem::remove(path);
        sqlite3_open(path.string().c_str(), &db_);
        Exec("BEGIN");
    }
    ~FixtureDb() {
        Exec("COMMIT");
        sqlite3_close(db_);
    }
    FixtureDb(const FixtureDb&) = delete;
    FixtureDb& operator=(const FixtureDb&) = delete;

    void Exec(const std::string& sql) { sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

    template <typename T>
    void Create() {
        std::string sql = std::string("CREATE TABLE ") + Table<T>::name + " (";
        bool first = true;
        T probe{};
        Table<T>::Fields(probe, [&](const char* column, auto& field) {
            sql +=
                std::string(first ? "" : ", ") + column + " " + ColumnType<std::decay_t<decltype(field)>>();
            first = false;
        });
        Exec(sql + ")");
    }

    template <typename T>
    void Insert(const T& row) {
        std::string sql = std::string("INSERT INTO ") + Table<T>::name + " VALUES (";
        for (int i = 0; i < ColumnCount<T>(); ++i) sql += i ? ", ?" : "?";
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, (sql + ")").c_str(), -1, &stmt, nullptr);
        int index = 1;
        Table<T>::Fields(row, [&](const char*, const auto& field) {
            using F = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<F, int>) {
                sqlite3_bind_int(stmt, index++, field);
            } else if constexpr (std::is_same_v<F, float>) {
                sqlite3_bind_double(stmt, index++, field);
            } else {
                sqlite3_bind_text(stmt, index++, field.c_str(), -1, SQLITE_TRANSIENT);
            }
        });
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
    }

private:
    sqlite3* db_ = nullptr;
};

/// A wave row with the given place in its table and a little content to read back.
template <typename Row>
Row WaveRow(int uid, int id) {
    Row r;
    r.uid = uid;
    r.id = id;
    r.actortype = "gebulinzhan1";
    r.time = 2 * id;
    r.line = uid % 7;
    r.maxhp = 100 + uid;
    r.critdouble = 1.5f;
    r.attackspeed = 1.8f;
    return r;
}

}  // namespace datatest
