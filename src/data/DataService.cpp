/*
 * Reads the game's tables from a SQLite file and returns them as typed records. The constructor
 * makes sure a working copy exists at the data path, taking it from the package when needed, and
 * opens it. If that fails the object can still be called: IsOpen is false and the getters return
 * nullopt or an empty vector. A getter names a Query slot, and Impl prepares that slot's statement
 * on first use, binds the values, steps it and converts the rows. The cached statements are shared
 * by all calls on one service, const getters included, so calls must not overlap across threads.
 */
#include "data/DataService.h"

#include <sqlite3.h>

#include <array>
#include <utility>

#include "data/Tables.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace {

// Each value is an index into Impl's `statements` and `unavailable`, so kQueryCount has to stay
// last. A slot keeps the first SQL prepared for it; a query with different text, even just another
// table name, needs a value of its own.
enum Query : int {
    kHeroRank,
    kSkillRank,
    kEquipment,
    kHeroBasics,
    kSkillBasics,
    kTownGrade,
    kReward,
    kWave1Marker,
    kWave1Rows,
    kWave2All,
    kWave3Marker,
    kWave3Rows,
    kQueryCount
};

/// Copies one result row into a record, column by column in the record's field order.
struct ColumnReader {
    sqlite3_stmt* stmt;
    // Moves on by one with each field visited, so the SELECT list must name the columns in the
    // order in which Table<T>::Fields visits them. The name passed with each field is ignored.
    int index = 0;

    void operator()(const char*, int& field) { field = sqlite3_column_int(stmt, index++); }
    void operator()(const char*, float& field) {
        field = static_cast<float>(sqlite3_column_double(stmt, index++));
    }
    void operator()(const char*, std::string& field) {
        // The text is fetched before its byte count because fetching may convert the value, and
        // the count then refers to the converted form. A NULL column gives a null pointer and
        // becomes an empty string. The characters belong to SQLite and are copied before the next
        // step invalidates them.
        const unsigned char* text = sqlite3_column_text(stmt, index);
        const int bytes = sqlite3_column_bytes(stmt, index);
        field.assign(text ? reinterpret_cast<const char*>(text) : "", text ? static_cast<size_t>(bytes) : 0);
        ++index;
    }
};

template <typename T>
T ReadRow(sqlite3_stmt* stmt) {
    T row{};
    // A new reader for each row, so reading starts at column 0 again.
    Table<T>::Fields(row, ColumnReader{stmt});
    return row;
}

/// Leaves a cached statement ready for its next use, whatever path the query took.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    // Runs after the return value has been built, so a record read from the current row is already
    // copied. Without the reset, binding new values to a stepped statement would fail, for
    // instance when Wave asks MarkerUid twice in a row.
    ~StatementUse() {
        if (stmt_) {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// Opening alone proves little, since SQLite reads the file only when a query needs it; this query
// forces that read. An empty file counts as a valid database without tables, hence the demand for
// at least one.
bool IsUsableDatabase(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) > 0;
    sqlite3_finalize(stmt);
    return ok;
}

}  // namespace

struct DataService::Impl {
    std::string path;
    sqlite3* db = nullptr;
    std::array<sqlite3_stmt*, kQueryCount> statements{};
    std::array<bool, kQueryCount> unavailable{};

    ~Impl() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones. Slots never used are null, which sqlite3_finalize accepts.
        for (sqlite3_stmt* stmt : statements) sqlite3_finalize(stmt);
        Close();
    }

    void Close() {
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    bool Open() {
        // Read-write, create if missing (flags 6), as the game has always opened it; the file
        // exists by now, so nothing is created.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            // The message comes from the handle, so it is logged before Close. SQLite usually
            // supplies a handle even when opening fails, and it has to be closed all the same.
            Log::Error("Game database {} cannot be opened: {}", path,
                       db ? sqlite3_errmsg(db) : "out of memory");
            Close();
            return false;
        }
        // Fails without logging; the constructor decides whether to try a new copy or report the
        // error.
        if (!IsUsableDatabase(db)) {
            Close();
            return false;
        }
        return true;
    }

    /// The cached statement of `query`, prepared from `sql` on first use; nullptr (logged once)
    /// when the database lacks the table or a column.
    sqlite3_stmt* Statement(int query, const std::string& sql) {
        if (!db || unavailable[query]) return nullptr;
        if (!statements[query]) {
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statements[query], nullptr) != SQLITE_OK) {
                Log::Error("Game database query cannot be prepared ({}): {}", sqlite3_errmsg(db), sql);
                sqlite3_finalize(statements[query]);
                statements[query] = nullptr;
                unavailable[query] = true;
                return nullptr;
            }
        }
        return statements[query];
    }

    void LogStepError(int query) {
        Log::Once(LogLevel::Error, "DataService.step." + std::to_string(query),
                  std::string("Game database read failed: ") + sqlite3_errmsg(db));
    }

    // Looks up one record by key. The column name is spliced into the SQL because identifiers
    // cannot be bound, so it must be a constant from the code; the key itself is bound. If several
    // rows share the key, the first in rowid order wins.
    template <typename T>
    std::optional<T> FirstWhere(int query, const char* keyColumn, int key) {
        sqlite3_stmt* stmt = Statement(query, "SELECT " + ColumnList<T>() + " FROM " + Table<T>::name +
                                                  " WHERE " + keyColumn + " = ?1 ORDER BY rowid LIMIT 1");
        if (!stmt) return std::nullopt;
        StatementUse use(stmt);
        sqlite3_bind_int(stmt, 1, key);
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) return ReadRow<T>(stmt);
        // SQLITE_DONE means that no row has this key, which is not logged. A caller gets nullopt
        // in both cases and cannot tell a missing row from a failed read.
        if (rc != SQLITE_DONE) LogStepError(query);
        return std::nullopt;
    }

    /// uid of the marker row (id 1) at `position` (0-based, table order), or nullopt.
    std::optional<int> MarkerUid(int query, const char* table, int position) {
        sqlite3_stmt* stmt = Statement(query, std::string("SELECT uid FROM ") + table +
                                                  " WHERE id = 1 ORDER BY rowid LIMIT 1 OFFSET ?1");
        if (!stmt) return std::nullopt;
        StatementUse use(stmt);
        sqlite3_bind_int(stmt, 1, position);
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) return sqlite3_column_int(stmt, 0);
        if (rc != SQLITE_DONE) LogStepError(query);
        return std::nullopt;
    }

    /// Every row of the query in table order; empty (logged) if the read fails midway, so a
    /// caller never gets half a stage.
    template <typename T>
    std::vector<T> ReadAll(int query, sqlite3_stmt* stmt) {
        std::vector<T> rows;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) rows.push_back(ReadRow<T>(stmt));
        if (rc != SQLITE_DONE) {
            LogStepError(query);
            rows.clear();
        }
        return rows;
    }

    // Reads the rows of one stage from a table where a row with id 1 marks each stage's start.
    // With 5 stages, level 2 runs from the marker at position 1 to the one at position 2; levels 5
    // and 7 both run from position 4 to `endUid`.
    template <typename T>
    std::vector<T> Wave(int markerQuery, int rowsQuery, int level, int stages, int endUid) {
        if (!db) return {};
        const char* table = Table<T>::name;
        if (level < 1) {
            Log::Warn("Game database: {} has no stage {}; stages are numbered from 1", table, level);
            return {};
        }
        // This stage starts at its own marker; it ends at the next stage's marker, except the
        // last stage (and any level past it), which ends at the fixed end uid.
        const int startPosition = level < stages ? level - 1 : stages - 1;
        const std::optional<int> start = MarkerUid(markerQuery, table, startPosition);
        std::optional<int> end = endUid;
        // Positions count from 0, so position `level` holds the marker of the following stage.
        if (level < stages) end = MarkerUid(markerQuery, table, level);
        if (!start || !end) {
            // Names the first missing marker, counted from 1: for level 3 that is marker 3 if the
            // start is missing and marker 4 if only the end is.
            Log::Warn("Game database: {} has no stage {} (stage marker {} is missing)", table, level,
                      (start ? level : startPosition) + 1);
            return {};
        }
        // The range is half open: the stage's own marker row is part of the result, the next
        // stage's marker is not.
        sqlite3_stmt* stmt = Statement(rowsQuery, "SELECT " + ColumnList<T>() + " FROM " + table +
                                                      " WHERE uid >= ?1 AND uid < ?2 ORDER BY rowid");
        if (!stmt) return {};
        StatementUse use(stmt);
        sqlite3_bind_int(stmt, 1, *start);
        sqlite3_bind_int(stmt, 2, *end);
        return ReadAll<T>(rowsQuery, stmt);
    }
};

DataService::DataService(const std::string& DatabaseName)
    : DataService(Paths::Data(DatabaseName), Paths::Asset(DatabaseName)) {}

DataService::DataService(const std::string& dataPath, const std::string& packagePath)
    : impl_(std::make_unique<Impl>()) {
    // Set before any early return, so Path answers even when no database could be opened.
    impl_->path = dataPath;
    bool copied = false;
    if (!Paths::FileExists(dataPath)) {
        Log::Info("Database not in Persistent path");
        if (!Paths::FileExists(packagePath)) {
            Log::Error("Game database missing: the package holds no {}", packagePath);
            return;
        }
        if (!Paths::CopyFile(packagePath, dataPath)) {
            Log::Error("Game database could not be copied from {} to {}", packagePath, dataPath);
            return;
        }
        Log::Info("Database written");
        // Remembers that the file is fresh from the package; if it does not open, copying the same
        // file again would not help.
        copied = true;
    }
    if (impl_->Open()) return;
    // A working copy that is not a database (an empty or damaged file) would otherwise block the
    // game for good, since the copy is never made again; take a fresh one from the package.
    if (copied || !Paths::FileExists(packagePath)) {
        Log::Error("Game database {} is not a readable database", dataPath);
        return;
    }
    Log::Warn("Game database {} is not a readable database; copying it again from the package", dataPath);
    // Replaces whatever the working copy held. The failed Open has already closed its handle on
    // the file.
    if (!Paths::CopyFile(packagePath, dataPath)) {
        Log::Error("Game database could not be copied from {} to {}", packagePath, dataPath);
        return;
    }
    Log::Info("Database written");
    // The error names the package path this time, because the file that failed is a fresh copy of
    // it.
    if (!impl_->Open()) Log::Error("Game database {} is not a readable database", packagePath);
}

// Defined here, where Impl is complete, as the unique_ptr needs that to delete it.
DataService::~DataService() = default;

bool DataService::IsOpen() const {
    return impl_->db != nullptr;
}
const std::string& DataService::Path() const {
    return impl_->path;
}

// The getters can be const although they fill the statement cache, because constness does not
// reach through the `impl_` pointer.
std::optional<BuyHeroRank> DataService::GetHeroRankAtLevel(int level) const {
    return impl_->FirstWhere<BuyHeroRank>(kHeroRank, "level", level);
}
std::optional<BuySkillRank> DataService::GetSkillAtLevel(int level) const {
    return impl_->FirstWhere<BuySkillRank>(kSkillRank, "skilllevel", level);
}
std::optional<EquipmentBase> DataService::GetEquipmentBaseAtLevel(int level) const {
    return impl_->FirstWhere<EquipmentBase>(kEquipment, "StarLv", level);
}
std::optional<HeroBasics> DataService::GetHeroBasicsAtLevel(int level) const {
    return impl_->FirstWhere<HeroBasics>(kHeroBasics, "level", level);
}
std::optional<SkillBasics> DataService::GetSkillBasicAtLevel(int level) const {
    return impl_->FirstWhere<SkillBasics>(kSkillBasics, "Level", level);
}
std::optional<TownGrade> DataService::GetTownGradeAtLevel(int level) const {
    return impl_->FirstWhere<TownGrade>(kTownGrade, "level", level);
}
std::optional<RewardData> DataService::GetRewardAtLevel(int level) const {
    return impl_->FirstWhere<RewardData>(kReward, "tongguan", level);
}

// A level beyond kNormalStages yields the last stage again, while one below 1 yields an empty
// vector.
std::vector<level1> DataService::GetWave(int level) {
    return impl_->Wave<level1>(kWave1Marker, kWave1Rows, level, kNormalStages, kNormalEndUid);
}

// This table is read whole, without markers or a level. A closed database needs no check of its
// own, since Statement returns nullptr for it.
std::vector<level2> DataService::GetWave2() {
    sqlite3_stmt* stmt =
        impl_->Statement(kWave2All, "SELECT " + ColumnList<level2>() + " FROM level2 ORDER BY rowid");
    if (!stmt) return {};
    StatementUse use(stmt);
    return impl_->ReadAll<level2>(kWave2All, stmt);
}

// Follows the same marker rules as GetWave, with its own slots, stage count and end uid.
std::vector<level3> DataService::GetWave3(int level) {
    return impl_->Wave<level3>(kWave3Marker, kWave3Rows, level, kDragonStages, kDragonEndUid);
}
