#pragma once
// The embedded backend: one SQLite file in WAL mode. Reads go to a few reader connections at
// once; writes go to one writer thread, which commits whatever is waiting in one transaction
// (each write in its own savepoint), so many uploads share one flush to disk.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/SaveStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace oak_server {

/// The statements of one connection, each prepared at its first use and kept: preparing one costs
/// more than running it. Used by one thread at a time, like its connection.
struct StatementCache {
    struct Finalize {
        void operator()(sqlite3_stmt* s) const;
    };
    sqlite3* db = nullptr;
    /// Keyed by the text of the statement, which lives as long as the program.
    std::unordered_map<std::string_view, std::unique_ptr<sqlite3_stmt, Finalize>> statements;
};

class SqliteSaveStore final : public SaveStore {
public:
    /// Layout version written to PRAGMA user_version; a newer file is refused rather than guessed at.
    /// 1: the latest record only; 2: with its history.
    static constexpr int kSchemaVersion = 2;
    static constexpr int kBusyTimeoutMs = 5000;
    static constexpr int kReaders = 4;
    /// Most writes committed together.
    static constexpr size_t kMaxBatch = 256;
    /// The WAL is copied back into the file by a thread of its own, so the writer never stalls on it;
    /// the writer only does it itself past the safety limit (pages).
    static constexpr int kCheckpointEveryMs = 250;
    static constexpr int kWriterCheckpointPages = 20000;

    static std::unique_ptr<SaveStore> Open(const std::string& path, std::string& error, Clock clock);
    ~SqliteSaveStore() override;

    LookupResult Get(std::string_view userId) override;
    WriteResult Create(std::string_view userId, std::string_view dataJson, std::string_view version) override;
    WriteResult Set(std::string_view userId, std::string_view dataJson, std::string_view version) override;
    VersionsResult Versions(std::string_view userId) override;
    RestoreResult Restore(std::string_view userId, int64_t number) override;
    bool Ping(std::string& error) override;

private:
    /// What one write did inside its savepoint.
    enum class Outcome { Done, Nothing, Failed };
    struct Job {
        std::function<Outcome(StatementCache&)> work;
        Outcome outcome = Outcome::Failed;
        std::string error;
        bool finished = false;
    };
    struct Reader {
        std::mutex mutex;
        sqlite3* db = nullptr;
        StatementCache statements;
    };

    SqliteSaveStore(sqlite3* writer, Clock clock);
    /// Inside a transaction: makes `dataJson` the latest version. Returns the new version number,
    /// 0 when `create` found the user already there, -1 on a database error.
    int64_t WriteVersion(StatementCache& db, std::string_view userId, std::string_view dataJson,
                         std::string_view version, bool create, const KeyFigures& figures);
    WriteResult Write(std::string_view userId, std::string_view dataJson, std::string_view version,
                      bool create);
    /// Hands `job` to the writer thread and waits until its batch is committed or rolled back.
    void Submit(Job& job);
    void WriterLoop();
    void CheckpointLoop();
    Reader& AnyReader();

    sqlite3* writer_;
    StatementCache writerStatements_;
    Clock clock_;
    std::vector<std::unique_ptr<Reader>> readers_;
    std::atomic<unsigned> nextReader_{0};

    std::mutex queueMutex_;
    std::condition_variable queued_, finished_, stopped_;
    std::deque<Job*> queue_;
    bool stopping_ = false;
    sqlite3* checkpointer_ = nullptr;
    std::thread writerThread_;
    std::thread checkpointThread_;
};

}  // namespace oak_server
