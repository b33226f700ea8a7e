#pragma once
// The shared backend: a PostgreSQL database that several server processes can serve at once.
// Writes of one user are serialised by the lock on that user's latest-record row.
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/SaveStore.h"

namespace pqxx {
class connection_base;
}

namespace oak_server {

class PostgresSaveStore final : public SaveStore {
public:
    /// Layout version kept in the table oak_schema; a newer database is refused.
    static constexpr int kSchemaVersion = 2;
    /// Connections per process; requests beyond it wait for a free one.
    static constexpr int kConnections = 32;

    static std::unique_ptr<SaveStore> Open(const std::string& url, std::string& error, Clock clock,
                                           DatabaseTimeouts timeouts);
    ~PostgresSaveStore() override;

    LookupResult Get(std::string_view userId) override;
    WriteResult Create(std::string_view userId, std::string_view dataJson, std::string_view version) override;
    WriteResult Set(std::string_view userId, std::string_view dataJson, std::string_view version) override;
    VersionsResult Versions(std::string_view userId) override;
    RestoreResult Restore(std::string_view userId, int64_t number) override;
    bool Ping(std::string& error) override;

private:
    struct Pool;
    PostgresSaveStore(std::string url, Clock clock, DatabaseTimeouts timeouts);
    std::chrono::milliseconds StatementTime() const;
    WriteResult Write(std::string_view userId, std::string_view dataJson, std::string_view version,
                      bool create);

    std::string url_;
    Clock clock_;
    DatabaseTimeouts timeouts_;
    std::unique_ptr<Pool> pool_;

    std::mutex probeMutex_;
    std::condition_variable probeDone_;
    std::thread probeThread_;
    bool probing_ = false;
    uint64_t probesFinished_ = 0;
    bool probeUp_ = false;
    std::string probeError_;
};

}  // namespace oak_server
