#pragma once
// The cloud records, one history per user id. Every accepted upload becomes a new version; the
// latest answers Get. Two backends: an SQLite file (the default) and a PostgreSQL database, which
// several server processes can share.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oak_server {

struct LookupResult {
    enum class Status { Found, Missing, Failed };
    Status status = Status::Missing;
    std::string dataJson;  ///< the record text exactly as it was stored, when Found
    std::string error;     ///< database error text, when Failed
    bool unavailable = false;  ///< Failed because the database did not answer in time: worth a retry
};

struct WriteResult {
    enum class Status { Written, AlreadyExists, Failed };
    Status status = Status::Failed;
    std::string error;  ///< database error text, when Failed
    bool unavailable = false;  ///< Failed because the database did not answer in time: worth a retry
};

/// How long the server waits on a database server (PostgreSQL) before answering 503.
struct DatabaseTimeouts {
    int connectSeconds = 5;    ///< making a connection
    int statementSeconds = 5;  ///< one statement, and taking a pooled connection
    /// The health check's whole answer, so a balancer's probe never hangs.
    static constexpr std::chrono::milliseconds kHealthAnswer{900};
};

/// The few numbers of a record that tell support how far a player had come.
struct KeyFigures {
    std::optional<int64_t> keyStage, totalCoin, totalDiamond, levelCastle;

    /// Read from a record text; a member that is missing or not an integer stays empty.
    static KeyFigures Of(std::string_view dataJson);
    /// Both figures that measure progress are there.
    bool HasProgress() const { return keyStage && levelCastle; }
    /// Less progress than `best`: fewer stages passed, or as many and a lower castle level.
    bool IsBehind(const KeyFigures& best) const;
};

struct VersionInfo {
    int64_t number = 0;  ///< 1, 2, … per user, never reused
    std::time_t storedAt = 0;
    size_t size = 0;  ///< bytes of the record
    std::string appVersion;
    KeyFigures figures;
    /// This version held the user's best progress and an upload behind it came (see
    /// KeyFigures::IsBehind). Flagged versions, and the best one, are never trimmed.
    bool flagged = false;
};

struct VersionsResult {
    bool ok = false;
    std::vector<VersionInfo> versions;  ///< oldest first
    std::string error;
};

struct RestoreResult {
    enum class Status { Restored, NoSuchVersion, Failed };
    Status status = Status::Failed;
    int64_t newNumber = 0;  ///< the version the restored copy became
    std::string error;
};

/// Thread-safe: the HTTP front calls it from its worker threads.
class SaveStore {
public:
    /// Kept per user: the newest kKeptVersions, every version younger than kKeptSeconds, every
    /// flagged one (it may hold the progress a player lost) and the one with the best progress.
    static constexpr int kKeptVersions = 20;
    static constexpr std::time_t kKeptSeconds = 30 * 24 * 60 * 60;

    using Clock = std::function<std::time_t()>;

    /// `spec` is an SQLite file (created if missing) or a "postgresql://…" connection URL. Returns
    /// nullptr and sets `error` when the database cannot be used. `clock` defaults to the system time.
    static std::unique_ptr<SaveStore> Open(const std::string& spec, std::string& error, Clock clock = {},
                                           DatabaseTimeouts timeouts = {});
    static bool IsPostgresUrl(std::string_view spec);

    virtual ~SaveStore() = default;

    virtual LookupResult Get(std::string_view userId) = 0;
    /// Adds a new user; an existing record is left untouched and reported as AlreadyExists.
    virtual WriteResult Create(std::string_view userId, std::string_view dataJson,
                               std::string_view version) = 0;
    /// Stores a new latest version, adding the user when unknown.
    virtual WriteResult Set(std::string_view userId, std::string_view dataJson, std::string_view version) = 0;
    virtual VersionsResult Versions(std::string_view userId) = 0;
    /// Stores a copy of version `number` as the new latest version.
    virtual RestoreResult Restore(std::string_view userId, int64_t number) = 0;
    /// True when the database answers, within DatabaseTimeouts::kHealthAnswer; for the load
    /// balancer's health check.
    virtual bool Ping(std::string& error) = 0;
};

}  // namespace oak_server
