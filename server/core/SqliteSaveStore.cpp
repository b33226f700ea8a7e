/*
 * Keeps each user's history in an SQLite file, with one thread writing and several connections
 * reading. Create, Set and Restore put their work into a Job on the caller's stack and block in
 * Submit; WriterLoop runs the queued jobs in batches, one transaction per batch, and wakes the
 * callers after the commit. Get, Versions and Ping use a reader connection directly, under that
 * reader's mutex. queueMutex_ guards the queue, the finished flags and stopping_. The destructor
 * lets the queue drain and both threads end before it closes the connections.
 */
#include "core/SqliteSaveStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "core/StoreSchema.h"

namespace oak_server {
namespace {

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
    return Stmt(raw);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Binds every value in order to ?1, ?2, …; text as text, numbers as integers, empty optionals as NULL.
struct Value {
    enum class Kind { Text, Int, Null } kind;
    // A view, not a copy: the text must last until Bound has run, where SQLITE_TRANSIENT makes
    // SQLite take its own copy.
    std::string_view text;
    int64_t number = 0;
    Value(std::string_view t) : kind(Kind::Text), text(t) {}
    Value(const std::string& t) : kind(Kind::Text), text(t) {}
    Value(const char* t) : kind(Kind::Text), text(t) {}
    Value(int64_t n) : kind(Kind::Int), number(n) {}
    Value(int n) : kind(Kind::Int), number(n) {}
    Value(std::optional<int64_t> n) : kind(n ? Kind::Int : Kind::Null), number(n.value_or(0)) {}
};

// A statement of the cache, reset and unbound when let go, so no read stays open on its connection.
struct ResetDeleter {
    void operator()(sqlite3_stmt* s) const {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};
using Borrowed = std::unique_ptr<sqlite3_stmt, ResetDeleter>;

// Prepares a statement on first use and afterwards lends out the cached one with new values bound;
// null when preparing or binding fails. The cache keeps ownership. Let a loan go before borrowing
// the same SQL from the same cache again: both would be one statement, and the second would
// disturb the first.
Borrowed Bound(StatementCache& cache, const char* sql, std::initializer_list<Value> values) {
    auto& slot = cache.statements[sql];
    if (!slot) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(cache.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            cache.statements.erase(sql);
            return nullptr;
        }
        slot.reset(raw);
    }
    Borrowed s(slot.get());
    int index = 1;
    for (const Value& v : values) {
        int rc = SQLITE_OK;
        switch (v.kind) {
            case Value::Kind::Text:
                rc = sqlite3_bind_text64(s.get(), index, v.text.data(), v.text.size(), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
                break;
            case Value::Kind::Int:
                rc = sqlite3_bind_int64(s.get(), index, v.number);
                break;
            case Value::Kind::Null:
                rc = sqlite3_bind_null(s.get(), index);
                break;
        }
        if (rc != SQLITE_OK) return nullptr;
        ++index;
    }
    return s;
}

// Runs a statement to its end; false on any error.
bool Run(StatementCache& cache, const char* sql, std::initializer_list<Value> values) {
    Borrowed s = Bound(cache, sql, values);
    return s && sqlite3_step(s.get()) == SQLITE_DONE;
}

// Runs a statement that yields one text row, e.g. a PRAGMA.
bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    Stmt s = Prepare(db, sql);
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return false;
    const auto* text = sqlite3_column_text(s.get(), 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    return true;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    // Copied by length, so a zero byte does not cut the text short, and copied at all because the
    // pointer dies when the statement moves on.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(s, column));
    const int size = sqlite3_column_bytes(s, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string{};
}

std::optional<int64_t> ColumnInt(sqlite3_stmt* s, int column) {
    // sqlite3_column_int64 reads NULL as 0, which would turn a missing figure into a real one.
    if (sqlite3_column_type(s, column) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_int64(s, column);
}

// Schema 1 kept only the latest record: it becomes version 1 of each history.
bool MigrateFromLatestOnly(sqlite3* db) {
    // Reads the old rows through one statement while inserting through another, inside the
    // transaction Open has begun; a false return makes Open roll the whole migration back.
    Stmt rows = Prepare(db, "SELECT user_id, data_json, version, updated_at FROM user_data");
    if (!rows) return false;
    StatementCache statements{db, {}};
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::string user = ColumnText(rows.get(), 0), data = ColumnText(rows.get(), 1);
        const KeyFigures f = KeyFigures::Of(data);
        // Same parameter order as the insert in WriteVersion; the stored time comes from
        // updated_at, not from the clock.
        if (!Run(statements, StoreSchema::kInsertVersion,
                 {user, 1, data, ColumnText(rows.get(), 2),
                  static_cast<int64_t>(sqlite3_column_int64(rows.get(), 3)),
                  static_cast<int64_t>(data.size()), f.keyStage, f.totalCoin, f.totalDiamond, f.levelCastle}))
            return false;
    }
    return rc == SQLITE_DONE;
}

// SQLite keeps a row's columns in order, and the key figures come after the record: reading them
// from the table means walking the record's overflow pages. This index holds them beside the key.
constexpr const char* kCreateVersionFigures =
    "CREATE INDEX IF NOT EXISTS record_versions_figures"
    " ON record_versions (user_id, number, key_stage, level_castle, stored_at, flagged)";

}  // namespace

std::unique_ptr<SaveStore> SqliteSaveStore::Open(const std::string& path, std::string& error, Clock clock) {
    sqlite3* db = nullptr;
    // SQLITE_OPEN_NOMUTEX drops SQLite's own locking, so two threads must not use one connection
    // at once. Once Open returns, the writer connection belongs to WriterLoop, and each reader is
    // guarded by its mutex.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and must be closed;
        // it is null when memory ran out.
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
    // A new file answers 0, so only a database already at schema 1 is migrated below.
    const int version = std::atoi(versionText.c_str());
    if (version > kSchemaVersion) {
        error = "the database has schema version " + std::to_string(version) + ", newer than this server's " +
                std::to_string(kSchemaVersion);
        sqlite3_close_v2(db);
        return nullptr;
    }
    if (!Exec(db, "BEGIN IMMEDIATE") || !Exec(db, StoreSchema::kCreateLatest) ||
        !Exec(db, StoreSchema::kCreateVersions) || !Exec(db, kCreateVersionFigures) ||
        (version == 1 && !MigrateFromLatestOnly(db)) ||
        !Exec(db, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str()) ||
        !Exec(db, "COMMIT")) {
        // Read before ROLLBACK, which would replace the message.
        std::string msg = sqlite3_errmsg(db);
        Exec(db, "ROLLBACK");
        error = "cannot prepare the tables: " + msg;
        sqlite3_close_v2(db);
        return nullptr;
    }
    if (!clock) clock = [] { return std::time(nullptr); };
    // From here the store owns db, so the failures below return without closing it and leave that
    // to the destructor. The constructor also starts the writer thread, which sleeps until a job
    // is queued.
    std::unique_ptr<SqliteSaveStore> store(new SqliteSaveStore(db, std::move(clock)));
    for (int i = 0; i < kReaders; ++i) {
        auto reader = std::make_unique<Reader>();
        if (sqlite3_open_v2(path.c_str(), &reader->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            error = std::string("cannot open a reader: ") +
                    (reader->db ? sqlite3_errmsg(reader->db) : "out of memory");
            sqlite3_close_v2(reader->db);
            return nullptr;
        }
        sqlite3_busy_timeout(reader->db, kBusyTimeoutMs);
        reader->statements.db = reader->db;
        store->readers_.push_back(std::move(reader));
    }
    if (sqlite3_open_v2(path.c_str(), &store->checkpointer_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        error = "cannot open the checkpoint connection";
        return nullptr;
    }
    sqlite3_busy_timeout(store->checkpointer_, kBusyTimeoutMs);
    // A connection that has never read the file has not opened its WAL: a checkpoint through it
    // would do nothing, leaving the writer to copy the whole WAL back itself inside a commit.
    std::string tables;
    if (!QueryText(store->checkpointer_, "SELECT count(*) FROM sqlite_schema", tables)) {
        error = std::string("cannot read through the checkpoint connection: ") +
                sqlite3_errmsg(store->checkpointer_);
        return nullptr;
    }
    // The writer thread is running but leaves db alone until a job arrives, and none can arrive
    // before Open returns, so this thread may still use it. The writer checkpoints by itself only
    // from this many pages on.
    Exec(db, ("PRAGMA wal_autocheckpoint = " + std::to_string(kWriterCheckpointPages)).c_str());
    // The raw pointer stays good when the unique_ptr is returned, since the object does not move,
    // and the destructor joins the thread.
    store->checkpointThread_ = std::thread([s = store.get()] { s->CheckpointLoop(); });
    return store;
}

void StatementCache::Finalize::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

// The thread runs as soon as writerThread_ is initialised, and members are initialised in
// declaration order: writerThread_ must be declared after the members WriterLoop uses.
SqliteSaveStore::SqliteSaveStore(sqlite3* writer, Clock clock)
    : writer_(writer), writerStatements_{writer, {}}, clock_(std::move(clock)), writerThread_([this] {
          WriterLoop();
      }) {}

SqliteSaveStore::~SqliteSaveStore() {
    {
        // Set under the mutex, so a thread between testing stopping_ and falling asleep cannot
        // miss the wake-up.
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    stopped_.notify_all();
    writerThread_.join();
    // Not started when Open gave up early.
    if (checkpointThread_.joinable()) checkpointThread_.join();
    sqlite3_close_v2(checkpointer_);
    for (auto& reader : readers_) {
        // Statements go first: a connection that still has some would only be marked for closing.
        reader->statements.statements.clear();
        sqlite3_close_v2(reader->db);
    }
    writerStatements_.statements.clear();
    sqlite3_close_v2(writer_);
}

void SqliteSaveStore::CheckpointLoop() {
    std::unique_lock lock(queueMutex_);
    while (!stopping_) {
        // Needs no predicate: a spurious wake-up just brings a checkpoint forward, and stopping_
        // is tested next.
        stopped_.wait_for(lock, std::chrono::milliseconds(kCheckpointEveryMs));
        if (stopping_) break;
        lock.unlock();
        // PASSIVE: copies what it can without waiting for, or blocking, readers and the writer.
        sqlite3_wal_checkpoint_v2(checkpointer_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

SqliteSaveStore::Reader& SqliteSaveStore::AnyReader() {
    // Round robin. Relaxed order is enough, as the counter only spreads the load; callers that
    // land on the same reader are kept apart by its mutex.
    return *readers_[nextReader_.fetch_add(1, std::memory_order_relaxed) % readers_.size()];
}

// The queue holds a pointer to the caller's own job, so this must not return before the writer is
// done with it. All callers wait on finished_, each for its own flag.
void SqliteSaveStore::Submit(Job& job) {
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&job);
    queued_.notify_one();
    finished_.wait(lock, [&] { return job.finished; });
}

void SqliteSaveStore::WriterLoop() {
    for (;;) {
        std::vector<Job*> batch;
        {
            std::unique_lock lock(queueMutex_);
            queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing left to write
            // Takes what is waiting, without holding out for more: a lone job is committed at
            // once, while jobs arriving during a commit share the next one and its disk sync.
            while (!queue_.empty() && batch.size() < kMaxBatch) {
                batch.push_back(queue_.front());
                queue_.pop_front();
            }
        }
        bool committed = Exec(writer_, "BEGIN IMMEDIATE");
        const std::string beginError = committed ? std::string{} : sqlite3_errmsg(writer_);
        for (Job* job : batch) {
            if (!committed) break;
            // Each write in its own savepoint: one that fails leaves the others of its batch alone.
            if (!Exec(writer_, "SAVEPOINT job")) {
                job->outcome = Outcome::Failed;
                job->error = sqlite3_errmsg(writer_);
                continue;
            }
            job->outcome = job->work(writerStatements_);
            if (job->outcome == Outcome::Failed) job->error = sqlite3_errmsg(writer_);
            // Nothing is undone just like Failed. ROLLBACK TO leaves the savepoint in place, so
            // RELEASE has to follow in every case.
            if (job->outcome != Outcome::Done) Exec(writer_, "ROLLBACK TO job");
            Exec(writer_, "RELEASE job");
        }
        if (committed && !Exec(writer_, "COMMIT")) committed = false;
        const std::string commitError = committed ? std::string{} : sqlite3_errmsg(writer_);
        // A COMMIT refused as busy leaves the transaction open, and the next BEGIN would fail
        // inside it. After a failed BEGIN autocommit is still on and there is nothing to undo.
        if (!committed && !sqlite3_get_autocommit(writer_)) Exec(writer_, "ROLLBACK");
        std::lock_guard lock(queueMutex_);
        for (Job* job : batch) {
            // Without the commit nothing of the batch is stored, so jobs that had succeeded are
            // reported as failed too.
            if (!committed) {
                job->outcome = Outcome::Failed;
                job->error = beginError.empty() ? commitError : beginError;
            }
            // Once the mutex is released, a woken caller may destroy its job, so batch must not be
            // followed after this block.
            job->finished = true;
        }
        finished_.notify_all();
    }
}

LookupResult SqliteSaveStore::Get(std::string_view userId) {
    Reader& reader = AnyReader();
    std::lock_guard lock(reader.mutex);
    LookupResult result;
    // Declared after lock and so destroyed before it: the statement is reset while this thread
    // still holds the reader.
    Borrowed s = Bound(reader.statements, StoreSchema::kSelectLatest, {userId});
    const int rc = s ? sqlite3_step(s.get()) : SQLITE_ERROR;
    if (rc == SQLITE_ROW) {
        result.status = LookupResult::Status::Found;
        result.dataJson = ColumnText(s.get(), 0);
    } else if (rc == SQLITE_DONE) {
        result.status = LookupResult::Status::Missing;
    } else {
        result.status = LookupResult::Status::Failed;
        result.error = sqlite3_errmsg(reader.db);
    }
    return result;
}

WriteResult SqliteSaveStore::Create(std::string_view userId, std::string_view dataJson,
                                    std::string_view version) {
    return Write(userId, dataJson, version, true);
}

WriteResult SqliteSaveStore::Set(std::string_view userId, std::string_view dataJson,
                                 std::string_view version) {
    return Write(userId, dataJson, version, false);
}

// Runs on the writer thread inside the job's savepoint. Returns the new version number, 0 when
// create meets an existing user, or -1 on an error; the callers turn that into an Outcome, and
// WriterLoop undoes partial work for anything but Done.
int64_t SqliteSaveStore::WriteVersion(StatementCache& db, std::string_view userId, std::string_view dataJson,
                                      std::string_view version, bool create, const KeyFigures& f) {
    const int64_t now = clock_();
    // The latest copy first: on a server shared by several processes this is the row that
    // serialises writers of one user, so the history below is read and extended by one at a time.
    if (!Run(db, create ? StoreSchema::kInsertLatest : StoreSchema::kUpsertLatest,
             {userId, dataJson, version, now}))
        return -1;
    if (create && sqlite3_changes(db.db) == 0) return 0;

    // previous stays 0 for a user without history, so the first version gets number 1.
    int64_t previous = 0, bestNumber = 0;
    KeyFigures best;
    for (const char* sql : {StoreSchema::kSelectNewestVersion, StoreSchema::kSelectBestVersion}) {
        Borrowed s = Bound(db, sql, {userId});
        const int rc = s ? sqlite3_step(s.get()) : SQLITE_ERROR;
        if (rc == SQLITE_ROW && sql == StoreSchema::kSelectNewestVersion) {
            previous = sqlite3_column_int64(s.get(), 0);
        } else if (rc == SQLITE_ROW) {
            bestNumber = sqlite3_column_int64(s.get(), 0);
            best.keyStage = ColumnInt(s.get(), 1);
            best.levelCastle = ColumnInt(s.get(), 2);
        } else if (rc != SQLITE_DONE) {
            return -1;
        }
    }
    // Compared with the best progress ever stored, not the previous upload: a slide back in
    // small steps flags the best version as surely as one big step.
    if (bestNumber > 0 && f.IsBehind(best) && !Run(db, StoreSchema::kFlagVersion, {userId, bestNumber}))
        return -1;
    const int64_t number = previous + 1;
    // Picks the version to keep for its progress. If version 7 is best at stage 12, an upload at
    // stage 10, or one lacking the figures, keeps 7. An upload that equals or passes it takes its
    // place and passes its own number.
    const int64_t keep = bestNumber > 0 && (!f.HasProgress() || f.IsBehind(best)) ? bestNumber : number;
    // For number 45 the trim gets 25, which leaves 26 to 45 as the newest twenty, and a time
    // 2592000 seconds before now.
    if (!Run(db, StoreSchema::kInsertVersion,
             {userId, number, dataJson, version, now, static_cast<int64_t>(dataJson.size()), f.keyStage,
              f.totalCoin, f.totalDiamond, f.levelCastle}) ||
        !Run(db, StoreSchema::kTrimVersions,
             {userId, number - kKeptVersions, now - static_cast<int64_t>(kKeptSeconds), keep}))
        return -1;
    return number;
}

WriteResult SqliteSaveStore::Write(std::string_view userId, std::string_view dataJson,
                                   std::string_view version, bool create) {
    // Read here, on the request's own thread, so the one writer thread only writes.
    const KeyFigures figures = KeyFigures::Of(dataJson);
    Job job;
    // Capturing by reference holds because Submit returns only after the writer has finished with
    // the job.
    job.work = [&](StatementCache& db) {
        const int64_t number = WriteVersion(db, userId, dataJson, version, create, figures);
        return number > 0 ? Outcome::Done : number == 0 ? Outcome::Nothing : Outcome::Failed;
    };
    Submit(job);
    WriteResult result;
    switch (job.outcome) {
        case Outcome::Done:
            result.status = WriteResult::Status::Written;
            break;
        case Outcome::Nothing:
            result.status = WriteResult::Status::AlreadyExists;
            break;
        case Outcome::Failed:
            result.error = job.error;
            break;
    }
    return result;
}

VersionsResult SqliteSaveStore::Versions(std::string_view userId) {
    Reader& reader = AnyReader();
    std::lock_guard lock(reader.mutex);
    VersionsResult result;
    Borrowed s = Bound(reader.statements, StoreSchema::kListVersions, {userId});
    // Without a statement the loop is skipped and rc stays an error. A user without versions gives
    // SQLITE_DONE at once: ok, with an empty list.
    int rc = s ? SQLITE_ROW : SQLITE_ERROR;
    while (s && (rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        VersionInfo v;
        v.number = sqlite3_column_int64(s.get(), 0);
        v.storedAt = static_cast<std::time_t>(sqlite3_column_int64(s.get(), 1));
        v.size = static_cast<size_t>(sqlite3_column_int64(s.get(), 2));
        v.appVersion = ColumnText(s.get(), 3);
        // Filled by position: columns 4 to 7 must match the declaration order in KeyFigures.
        v.figures = {ColumnInt(s.get(), 4), ColumnInt(s.get(), 5), ColumnInt(s.get(), 6),
                     ColumnInt(s.get(), 7)};
        v.flagged = sqlite3_column_int64(s.get(), 8) != 0;
        result.versions.push_back(std::move(v));
    }
    result.ok = rc == SQLITE_DONE;
    if (!result.ok) result.error = sqlite3_errmsg(reader.db);
    return result;
}

RestoreResult SqliteSaveStore::Restore(std::string_view userId, int64_t number) {
    RestoreResult result;
    Job job;
    // Reading and writing in one job keeps other uploads from coming in between and trimming the
    // version just found.
    job.work = [&](StatementCache& db) {
        std::string data, version;
        {
            // The loan ends with this block, before WriteVersion borrows its own statements; data
            // and version are copies and outlive it.
            Borrowed s = Bound(db, StoreSchema::kSelectVersion, {userId, number});
            const int rc = s ? sqlite3_step(s.get()) : SQLITE_ERROR;
            if (rc == SQLITE_DONE) return Outcome::Nothing;
            if (rc != SQLITE_ROW) return Outcome::Failed;
            data = ColumnText(s.get(), 0);
            version = ColumnText(s.get(), 1);
        }
        // The copy follows the same rules as an upload, so restoring a version with less progress
        // flags the best one. With create false, 0 is not returned.
        result.newNumber = WriteVersion(db, userId, data, version, false, KeyFigures::Of(data));
        return result.newNumber > 0 ? Outcome::Done : Outcome::Failed;
    };
    Submit(job);
    switch (job.outcome) {
        case Outcome::Done:
            result.status = RestoreResult::Status::Restored;
            break;
        case Outcome::Nothing:
            result.status = RestoreResult::Status::NoSuchVersion;
            break;
        case Outcome::Failed:
            result.status = RestoreResult::Status::Failed;
            result.error = job.error;
            break;
    }
    return result;
}

bool SqliteSaveStore::Ping(std::string& error) {
    Reader& reader = AnyReader();
    std::lock_guard lock(reader.mutex);
    std::string one;
    if (QueryText(reader.db, "SELECT 1", one)) return true;
    error = sqlite3_errmsg(reader.db);
    return false;
}

}  // namespace oak_server
