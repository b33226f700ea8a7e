#include "core/PostgresSaveStore.h"

#include <sys/socket.h>

#include <pqxx/pqxx>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "core/StoreSchema.h"

namespace oak_server {
namespace {

constexpr const char* kCreateSchemaInfo = "CREATE TABLE IF NOT EXISTS oak_schema (version INTEGER NOT NULL)";
// Any fixed number: it only keeps two processes from creating the tables at the same moment.
constexpr long kSchemaLockId = 0x4f414b53;

std::optional<int64_t> Optional(const pqxx::field& f) {
    if (f.is_null()) return std::nullopt;
    return f.as<int64_t>();
}

// Ends statements the database server does not answer in time, even when it cannot answer at all
// (stopped, or its host gone): at a deadline it shuts the connection's socket, which fails the
// blocked call at once. The server-side statement_timeout covers a database that is merely slow.
class Watchdog {
public:
    using Clock = std::chrono::steady_clock;
    Watchdog() : thread_([this] { Loop(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    /// Returns a ticket for Release; `fired` is set if the deadline came first.
    uint64_t Watch(int fd, Clock::time_point deadline, std::atomic<bool>* fired) {
        std::lock_guard lock(mutex_);
        const uint64_t ticket = ++next_;
        watched_[ticket] = {fd, deadline, fired};
        changed_.notify_all();
        return ticket;
    }
    void Release(uint64_t ticket) {
        std::lock_guard lock(mutex_);
        watched_.erase(ticket);
    }

private:
    struct Entry {
        int fd;
        Clock::time_point deadline;
        std::atomic<bool>* fired;
    };
    void Loop() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            Clock::time_point next = Clock::now() + std::chrono::seconds(1);
            const Clock::time_point now = Clock::now();
            for (auto it = watched_.begin(); it != watched_.end();) {
                if (it->second.deadline <= now) {
                    it->second.fired->store(true);
                    shutdown(it->second.fd, SHUT_RDWR);
                    it = watched_.erase(it);
                } else {
                    next = std::min(next, it->second.deadline);
                    ++it;
                }
            }
            changed_.wait_until(lock, next);
        }
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<uint64_t, Entry> watched_;
    uint64_t next_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace

// A few open connections, each used by one request at a time. One found broken (the database
// restarted, say) is dropped with every idle one, which are most likely broken too.
struct PostgresSaveStore::Pool {
    using Clock = std::chrono::steady_clock;
    std::mutex mutex;
    std::condition_variable freed;
    std::vector<std::unique_ptr<pqxx::connection>> idle;
    int open = 0;  // connections in use or idle
    std::string url;  // with the connect timeout
    int statementMs = 5000;
    Watchdog watchdog;

    /// An idle connection or, with `fresh` or none idle, a new one; nullptr past `deadline`.
    std::unique_ptr<pqxx::connection> Take(Clock::time_point deadline, bool fresh) {
        std::unique_lock lock(mutex);
        if (!freed.wait_until(lock, deadline, [&] { return (!fresh && !idle.empty()) || open < kConnections; }))
            return nullptr;
        if (!fresh && !idle.empty()) {
            auto c = std::move(idle.back());
            idle.pop_back();
            return c;
        }
        ++open;
        lock.unlock();
        try {
            auto c = std::make_unique<pqxx::connection>(url);
            // Bounded like any statement: the database may stop just after accepting us.
            std::atomic<bool> fired{false};
            const uint64_t ticket =
                watchdog.Watch(c->sock(), Clock::now() + std::chrono::milliseconds(statementMs), &fired);
            try {
                pqxx::nontransaction tx(*c);
                tx.exec("SET statement_timeout = " + std::to_string(statementMs));
            } catch (...) {
                watchdog.Release(ticket);
                throw;
            }
            watchdog.Release(ticket);
            return c;
        } catch (...) {
            Give(nullptr);
            throw;
        }
    }
    void Give(std::unique_ptr<pqxx::connection> c) {
        std::lock_guard lock(mutex);
        if (c && c->is_open()) {
            idle.push_back(std::move(c));
        } else {
            --open;
        }
        freed.notify_one();
    }
    void DropIdle() {
        std::lock_guard lock(mutex);
        open -= static_cast<int>(idle.size());
        idle.clear();
        freed.notify_all();
    }
};

namespace {

std::string Text(const std::exception& e) {
    std::string error = e.what();
    while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
    return error;
}

enum class Outcome { Done, Unavailable, Failed };

// Runs `work` on a pooled connection, within `time` for taking it and for each attempt. A broken
// connection is replaced and the work tried once more on a fresh one, so a database restart costs
// no request; a database that does not answer in time is Unavailable (503, worth a retry).
template <typename Work>
Outcome WithConnection(auto& pool, std::chrono::milliseconds time, std::string& error, Work&& work) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point takeBy = Clock::now() + time;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<pqxx::connection> c;
        std::atomic<bool> timedOut{false};
        uint64_t ticket = 0;
        try {
            c = pool.Take(takeBy, attempt > 0);
            if (!c) {
                error = "no database connection free in time";
                return Outcome::Unavailable;
            }
            ticket = pool.watchdog.Watch(c->sock(), Clock::now() + time, &timedOut);
            work(*c);
            pool.watchdog.Release(ticket);
            pool.Give(std::move(c));
            return Outcome::Done;
        } catch (const pqxx::in_doubt_error& e) {
            // The commit went out and its answer never came: it may have happened. No retry.
            error = Text(e);
        } catch (const pqxx::broken_connection& e) {
            error = timedOut ? "the database did not answer in time" : Text(e);
            if (ticket) pool.watchdog.Release(ticket);
            if (c) pool.Give(nullptr);  // a failed Take has given its place back itself
            pool.DropIdle();
            if (timedOut || attempt > 0) return Outcome::Unavailable;
            continue;
        } catch (const pqxx::sql_error& e) {
            error = Text(e);
            if (ticket) pool.watchdog.Release(ticket);
            if (c) pool.Give(std::move(c));  // still usable, unless broken
            // 57014: statement_timeout; 57P01..57P03: the server is shutting down or starting up.
            const std::string state = e.sqlstate();
            return state == "57014" || state.starts_with("57P") ? Outcome::Unavailable : Outcome::Failed;
        } catch (const std::exception& e) {
            error = Text(e);
        }
        if (ticket) pool.watchdog.Release(ticket);
        if (c) pool.Give(c->is_open() ? std::move(c) : nullptr);
        return Outcome::Failed;
    }
    return Outcome::Unavailable;
}

// Inside `tx`: makes `dataJson` the latest version; 0 when `create` found the user, else the number.
int64_t WriteVersion(pqxx::work& tx, const std::string& user, const std::string& data,
                     const std::string& version, bool create, int64_t now, const KeyFigures& f) {
    const pqxx::result latest = tx.exec_params(
        create ? StoreSchema::kInsertLatest : StoreSchema::kUpsertLatest, user, data, version, now);
    if (create && latest.affected_rows() == 0) return 0;

    const pqxx::result newest = tx.exec_params(StoreSchema::kSelectNewestVersion, user);
    const int64_t previous = newest.empty() ? 0 : newest[0][0].as<int64_t>();
    int64_t bestNumber = 0;
    KeyFigures best;
    const pqxx::result bestRow = tx.exec_params(StoreSchema::kSelectBestVersion, user);
    if (!bestRow.empty()) {
        bestNumber = bestRow[0][0].as<int64_t>();
        best.keyStage = Optional(bestRow[0][1]);
        best.levelCastle = Optional(bestRow[0][2]);
    }
    // Compared with the best progress ever stored, not the previous upload: a slide back in
    // small steps flags the best version as surely as one big step.
    if (bestNumber > 0 && f.IsBehind(best)) tx.exec_params(StoreSchema::kFlagVersion, user, bestNumber);
    const int64_t number = previous + 1;
    const int64_t keep = bestNumber > 0 && (!f.HasProgress() || f.IsBehind(best)) ? bestNumber : number;
    tx.exec_params(StoreSchema::kInsertVersion, user, number, data, version, now,
                   static_cast<int64_t>(data.size()), f.keyStage, f.totalCoin, f.totalDiamond, f.levelCastle);
    tx.exec_params(StoreSchema::kTrimVersions, user, number - SaveStore::kKeptVersions,
                   now - static_cast<int64_t>(SaveStore::kKeptSeconds), keep);
    return number;
}

}  // namespace

PostgresSaveStore::PostgresSaveStore(std::string url, Clock clock, DatabaseTimeouts timeouts)
    : url_(std::move(url)), clock_(std::move(clock)), timeouts_(timeouts), pool_(std::make_unique<Pool>()) {
    // libpq's own connect timeout, unless the URL gives one.
    pool_->url = url_;
    if (url_.find("connect_timeout=") == std::string::npos)
        pool_->url += (url_.find('?') == std::string::npos ? "?" : "&") +
                      ("connect_timeout=" + std::to_string(timeouts.connectSeconds));
    pool_->statementMs = timeouts.statementSeconds * 1000;
}

PostgresSaveStore::~PostgresSaveStore() {
    std::unique_lock lock(probeMutex_);
    probeDone_.wait(lock, [&] { return !probing_; });
    if (probeThread_.joinable()) probeThread_.join();
}

std::chrono::milliseconds PostgresSaveStore::StatementTime() const {
    return std::chrono::seconds(timeouts_.statementSeconds);
}

std::unique_ptr<SaveStore> PostgresSaveStore::Open(const std::string& url, std::string& error, Clock clock,
                                                   DatabaseTimeouts timeouts) {
    std::unique_ptr<PostgresSaveStore> store(new PostgresSaveStore(url, std::move(clock), timeouts));
    int found = 0;
    const bool ok = WithConnection(*store->pool_, store->StatementTime(), error, [&](pqxx::connection& c) {
        pqxx::work tx(c);
        tx.exec_params("SELECT pg_advisory_xact_lock($1)", kSchemaLockId);
        tx.exec(kCreateSchemaInfo);
        const pqxx::result v = tx.exec("SELECT max(version) FROM oak_schema");
        found = v[0][0].is_null() ? 0 : v[0][0].as<int>();
        if (found > kSchemaVersion) return;
        tx.exec(StoreSchema::kCreateLatest);
        tx.exec(StoreSchema::kCreateVersions);
        if (found < kSchemaVersion) {
            tx.exec("DELETE FROM oak_schema");
            tx.exec_params("INSERT INTO oak_schema (version) VALUES ($1)", kSchemaVersion);
        }
        tx.commit();
    }) == Outcome::Done;
    if (!ok) return nullptr;
    if (found > kSchemaVersion) {
        error = "the database has schema version " + std::to_string(found) + ", newer than this server's " +
                std::to_string(kSchemaVersion);
        return nullptr;
    }
    return store;
}

LookupResult PostgresSaveStore::Get(std::string_view userId) {
    LookupResult result;
    const Outcome outcome = WithConnection(*pool_, StatementTime(), result.error, [&](pqxx::connection& c) {
        pqxx::work tx(c);
        const pqxx::result r = tx.exec_params(StoreSchema::kSelectLatest, std::string(userId));
        tx.commit();
        if (r.empty()) {
            result.status = LookupResult::Status::Missing;
        } else {
            result.status = LookupResult::Status::Found;
            result.dataJson = r[0][0].as<std::string>();
        }
    });
    if (outcome != Outcome::Done) result.status = LookupResult::Status::Failed;
    result.unavailable = outcome == Outcome::Unavailable;
    return result;
}

WriteResult PostgresSaveStore::Create(std::string_view userId, std::string_view dataJson,
                                      std::string_view version) {
    return Write(userId, dataJson, version, true);
}

WriteResult PostgresSaveStore::Set(std::string_view userId, std::string_view dataJson,
                                   std::string_view version) {
    return Write(userId, dataJson, version, false);
}

WriteResult PostgresSaveStore::Write(std::string_view userId, std::string_view dataJson,
                                     std::string_view version, bool create) {
    WriteResult result;
    int64_t number = -1;
    const KeyFigures figures = KeyFigures::Of(dataJson);  // before a connection is taken
    const Outcome outcome = WithConnection(*pool_, StatementTime(), result.error, [&](pqxx::connection& c) {
        pqxx::work tx(c);
        number = WriteVersion(tx, std::string(userId), std::string(dataJson), std::string(version), create,
                              clock_(), figures);
        if (number > 0) tx.commit();
    });
    if (outcome == Outcome::Done)
        result.status = number > 0 ? WriteResult::Status::Written : WriteResult::Status::AlreadyExists;
    result.unavailable = outcome == Outcome::Unavailable;
    return result;
}

VersionsResult PostgresSaveStore::Versions(std::string_view userId) {
    VersionsResult result;
    result.ok = WithConnection(*pool_, StatementTime(), result.error, [&](pqxx::connection& c) {
        result.versions.clear();
        pqxx::work tx(c);
        const pqxx::result r = tx.exec_params(StoreSchema::kListVersions, std::string(userId));
        tx.commit();
        for (const auto& row : r) {
            VersionInfo v;
            v.number = row[0].as<int64_t>();
            v.storedAt = static_cast<std::time_t>(row[1].as<int64_t>());
            v.size = static_cast<size_t>(row[2].as<int64_t>());
            v.appVersion = row[3].as<std::string>();
            v.figures = {Optional(row[4]), Optional(row[5]), Optional(row[6]), Optional(row[7])};
            v.flagged = row[8].as<int>() != 0;
            result.versions.push_back(std::move(v));
        }
    }) == Outcome::Done;
    return result;
}

RestoreResult PostgresSaveStore::Restore(std::string_view userId, int64_t number) {
    RestoreResult result;
    const bool ok = WithConnection(*pool_, StatementTime(), result.error, [&](pqxx::connection& c) {
        pqxx::work tx(c);
        const std::string user(userId);
        // Lock the user's row first, as every write does, so the history cannot move meanwhile.
        tx.exec_params("SELECT 1 FROM user_data WHERE user_id = $1 FOR UPDATE", user);
        const pqxx::result r = tx.exec_params(StoreSchema::kSelectVersion, user, number);
        if (r.empty()) {
            result.status = RestoreResult::Status::NoSuchVersion;
            return;
        }
        const std::string data = r[0][0].as<std::string>();
        result.newNumber =
            WriteVersion(tx, user, data, r[0][1].as<std::string>(), false, clock_(), KeyFigures::Of(data));
        tx.commit();
        result.status = RestoreResult::Status::Restored;
    }) == Outcome::Done;
    if (!ok) result.status = RestoreResult::Status::Failed;
    return result;
}

// A balancer's probe must never hang: the check runs on a thread of its own (one at a time), and
// the answer is "unavailable" when it has not finished in time.
bool PostgresSaveStore::Ping(std::string& error) {
    std::unique_lock lock(probeMutex_);
    const uint64_t wanted = probesFinished_ + 1;
    if (!probing_) {
        probing_ = true;
        if (probeThread_.joinable()) probeThread_.join();  // finished already
        probeThread_ = std::thread([this] {
            std::string why;
            const bool up = WithConnection(*pool_, DatabaseTimeouts::kHealthAnswer, why, [](pqxx::connection& c) {
                                pqxx::nontransaction tx(c);
                                tx.exec("SELECT 1");
                            }) == Outcome::Done;
            std::lock_guard done(probeMutex_);
            probeUp_ = up;
            probeError_ = std::move(why);
            ++probesFinished_;
            probing_ = false;
            probeDone_.notify_all();
        });
    }
    if (!probeDone_.wait_for(lock, DatabaseTimeouts::kHealthAnswer, [&] { return probesFinished_ >= wanted; })) {
        error = "the database did not answer in time";
        return false;
    }
    error = probeError_;
    return probeUp_;
}

}  // namespace oak_server
