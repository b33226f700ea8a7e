#include "core/PostgresSaveStore.h"

#include <pqxx/pqxx>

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

}  // namespace

// A few open connections, each used by one request at a time. A broken one is replaced on next use.
struct PostgresSaveStore::Pool {
    std::mutex mutex;
    std::condition_variable freed;
    std::vector<std::unique_ptr<pqxx::connection>> idle;
    int open = 0;  // connections in use or idle
    std::string url;

    std::unique_ptr<pqxx::connection> Take() {
        std::unique_lock lock(mutex);
        freed.wait(lock, [&] { return !idle.empty() || open < kConnections; });
        if (!idle.empty()) {
            auto c = std::move(idle.back());
            idle.pop_back();
            return c;
        }
        ++open;
        lock.unlock();
        try {
            return std::make_unique<pqxx::connection>(url);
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
};

namespace {

// Runs `work` on a pooled connection; any database exception becomes `error`.
template <typename Work>
bool WithConnection(PostgresSaveStore*, auto& pool, std::string& error, Work&& work) {
    std::unique_ptr<pqxx::connection> c;
    try {
        c = pool.Take();
        work(*c);
        pool.Give(std::move(c));
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
    }
    pool.Give(std::move(c));
    return false;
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

PostgresSaveStore::PostgresSaveStore(std::string url, Clock clock)
    : url_(std::move(url)), clock_(std::move(clock)), pool_(std::make_unique<Pool>()) {
    pool_->url = url_;
}

PostgresSaveStore::~PostgresSaveStore() = default;

std::unique_ptr<SaveStore> PostgresSaveStore::Open(const std::string& url, std::string& error, Clock clock) {
    std::unique_ptr<PostgresSaveStore> store(new PostgresSaveStore(url, std::move(clock)));
    int found = 0;
    const bool ok = WithConnection(store.get(), *store->pool_, error, [&](pqxx::connection& c) {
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
    });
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
    const bool ok = WithConnection(this, *pool_, result.error, [&](pqxx::connection& c) {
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
    if (!ok) result.status = LookupResult::Status::Failed;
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
    const bool ok = WithConnection(this, *pool_, result.error, [&](pqxx::connection& c) {
        pqxx::work tx(c);
        number = WriteVersion(tx, std::string(userId), std::string(dataJson), std::string(version), create,
                              clock_(), figures);
        if (number > 0) tx.commit();
    });
    if (ok) result.status = number > 0 ? WriteResult::Status::Written : WriteResult::Status::AlreadyExists;
    return result;
}

VersionsResult PostgresSaveStore::Versions(std::string_view userId) {
    VersionsResult result;
    result.ok = WithConnection(this, *pool_, result.error, [&](pqxx::connection& c) {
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
    });
    return result;
}

RestoreResult PostgresSaveStore::Restore(std::string_view userId, int64_t number) {
    RestoreResult result;
    const bool ok = WithConnection(this, *pool_, result.error, [&](pqxx::connection& c) {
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
    });
    if (!ok) result.status = RestoreResult::Status::Failed;
    return result;
}

bool PostgresSaveStore::Ping(std::string& error) {
    return WithConnection(this, *pool_, error, [](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        tx.exec("SELECT 1");
    });
}

}  // namespace oak_server
