/*
 * Runs one set of storage tests on both SaveStore backends, then a few that concern only SQLite or
 * PostgreSQL. The fixture chooses a database in SetUp and keeps its location in spec_; a second
 * Open within a test builds another store on that same database, which stands for a reopened or a
 * parallel server. Uploads are checked through Get for the newest record and Versions for the
 * numbered history, oldest first. Tests of age limits pass in a clock that reads a local variable.
 * The SQLite tests also read or change the file directly.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "ServerTestSupport.h"
#include "core/SaveStore.h"

using namespace oak_server;

namespace {

// Runs one SQL statement over a connection of its own and gives the first column of the first row
// as text. CREATE or INSERT takes effect too, as the single sqlite3_step carries it out, but gives
// an empty string. So does a failed open or prepare, so a broken setup shows only in later checks.
// Text after the first statement is ignored, hence one call per statement.
std::string Pragma(const std::string& dbPath, const char* sql) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
    }
    // SQLite may hand back a handle even when the open fails, so the close stands outside the
    // check.
    sqlite3_close_v2(db);
    return value;
}

// Binary mode keeps line endings as they are on disk, so a comparison notices any changed byte.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each backend on a fresh database: SQLite in a temporary file, PostgreSQL in a throwaway cluster.
class StoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgresql") {
            std::string why;
            server_test::PostgresCluster* cluster = server_test::PostgresCluster::Shared(why);
            if (!cluster) GTEST_SKIP() << "PostgreSQL backend not tested: " << why;
            spec_ = cluster->NewDatabase();
        } else {
            spec_ = dir_.File("saves.sqlite");
        }
    }
    // A function that returns a value can't use ASSERT macros, so a failed open still returns null
    // and the test has to check the pointer itself.
    std::unique_ptr<SaveStore> Open(SaveStore::Clock clock = {}) {
        std::string error;
        auto store = SaveStore::Open(spec_, error, std::move(clock));
        EXPECT_TRUE(store) << error;
        return store;
    }

    server_test::TempDir dir_;
    std::string spec_;
};

// The parameter is also the suffix of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST_P(StoreTest, RecordsSurviveClosingAndReopening) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->Create("u1", "{\"totalCoin\":1}", "1.0").status, WriteResult::Status::Written);
        EXPECT_EQ(store->Set("u1", "{\"totalCoin\":2}", "1.1").status, WriteResult::Status::Written);
        EXPECT_EQ(store->Create("u2", "{\"totalCoin\":3}", "1.0").status, WriteResult::Status::Written);
    }
    // The first store is destroyed by now, so these answers come from the database and not from
    // its memory.
    auto store = Open();
    ASSERT_TRUE(store);
    LookupResult u1 = store->Get("u1");
    EXPECT_EQ(u1.status, LookupResult::Status::Found);
    EXPECT_EQ(u1.dataJson, "{\"totalCoin\":2}");
    EXPECT_EQ(store->Get("u2").dataJson, "{\"totalCoin\":3}");
    EXPECT_EQ(store->Get("u3").status, LookupResult::Status::Missing);
    EXPECT_EQ(store->Create("u2", "{}", "1.0").status, WriteResult::Status::AlreadyExists);
    EXPECT_EQ(store->Get("u2").dataJson, "{\"totalCoin\":3}");
    EXPECT_EQ(store->Versions("u2").versions.size(), 1u);  // the refused Create left no version
    std::string error;
    EXPECT_TRUE(store->Ping(error)) << error;
}

TEST_P(StoreTest, ValuesAreBoundNotSpliced) {
    auto store = Open();
    ASSERT_TRUE(store);
    // Spliced into SQL, the quote after x would end the literal and the rest would run as a
    // statement. The record and the version carry quotes too, so all three values are tried.
    const std::string id = "x'); DROP TABLE user_data; --";
    const std::string json = "{\"q\":\"'\\\"; DELETE FROM user_data; --\"}";
    ASSERT_EQ(store->Set(id, json, "1'").status, WriteResult::Status::Written);
    ASSERT_EQ(store->Set("other", "{}", "1").status, WriteResult::Status::Written);
    EXPECT_EQ(store->Get(id).dataJson, json);
    EXPECT_EQ(store->Get("other").dataJson, "{}");
}

// The exact text matters: tests compare it with what Get returns and take its length as the
// expected size.
std::string Progress(int stage, int castle, int coins) {
    return "{\"key_stage\":" + std::to_string(stage) + ",\"totalCoin\":" + std::to_string(coins) +
           ",\"totalDiamond\":7,\"levelCastle\":" + std::to_string(castle) + "}";
}

TEST_P(StoreTest, HistoryIsKeptTrimmedAndRestored) {
    std::time_t now = 1767225600;
    // The clock reads now by reference, so changing the variable moves the store's time.
    auto store = Open([&] { return now; });
    ASSERT_TRUE(store);
    // 25 uploads 40 days ago: all young then, all kept.
    now -= 40 * 24 * 3600;
    for (int i = 1; i <= 25; ++i)
        ASSERT_EQ(store->Set("u1", Progress(i, i, i * 100), "1.0").status, WriteResult::Status::Written);
    VersionsResult list = store->Versions("u1");
    ASSERT_TRUE(list.ok) << list.error;
    EXPECT_EQ(list.versions.size(), 25u);
    // Today: old versions go, but never the newest 20.
    now += 40 * 24 * 3600;
    // There are now 26 versions, 25 of them 40 days old and past the 30-day limit. The newest 20
    // stay whatever their age: 26 - 20 + 1 = 7, so versions 1 to 6 go.
    ASSERT_EQ(store->Set("u1", Progress(26, 26, 2600), "1.1").status, WriteResult::Status::Written);
    list = store->Versions("u1");
    ASSERT_EQ(list.versions.size(), 20u);
    EXPECT_EQ(list.versions.front().number, 7);
    EXPECT_EQ(list.versions.back().number, 26);
    // Every version younger than 30 days stays, past 20.
    for (int i = 27; i <= 50; ++i)
        ASSERT_EQ(store->Set("u1", Progress(i, i, i * 100), "1.1").status, WriteResult::Status::Written);
    // The newest 20 would be 31 to 50, but 26 to 30 are just as young and stay as well, which
    // makes 25. Versions 7 to 25 were old and dropped out of the newest 20.
    list = store->Versions("u1");
    ASSERT_EQ(list.versions.size(), 25u);
    EXPECT_EQ(list.versions.front().number, 26);
    // Index 4 counted from version 26 is number 30. The reference points into list, so list must
    // not be assigned again while v30 is in use.
    const VersionInfo& v30 = list.versions[4];
    EXPECT_EQ(v30.number, 30);
    EXPECT_EQ(v30.storedAt, now);
    EXPECT_EQ(v30.size, Progress(30, 30, 3000).size());
    EXPECT_EQ(v30.appVersion, "1.1");
    EXPECT_EQ(v30.figures.keyStage, 30);
    EXPECT_EQ(v30.figures.totalCoin, 3000);
    EXPECT_EQ(v30.figures.totalDiamond, 7);
    EXPECT_EQ(v30.figures.levelCastle, 30);

    // A restore stores the old record again as a new version: the last number was 50, so the copy
    // becomes 51.
    const RestoreResult restored = store->Restore("u1", 30);
    ASSERT_EQ(restored.status, RestoreResult::Status::Restored) << restored.error;
    EXPECT_EQ(restored.newNumber, 51);
    EXPECT_EQ(store->Get("u1").dataJson, Progress(30, 30, 3000));
    // Version 5 was trimmed above, and a user without records gets the same answer. Neither
    // attempt may change the current record.
    EXPECT_EQ(store->Restore("u1", 5).status, RestoreResult::Status::NoSuchVersion);
    EXPECT_EQ(store->Restore("nobody", 1).status, RestoreResult::Status::NoSuchVersion);
    EXPECT_EQ(store->Get("u1").dataJson, Progress(30, 30, 3000));
    // Restoring an older version is itself behind the best: the best (the newest here) is flagged.
    for (const VersionInfo& v : store->Versions("u1").versions)
        EXPECT_EQ(v.flagged, v.number == 50) << v.number;
}

// The version with the best progress ever stored (highest key_stage, then levelCastle) is flagged
// when an upload behind it comes, however small the steps back, and is never trimmed.
TEST_P(StoreTest, AnUploadBehindTheBestProgressFlagsTheBestVersion) {
    // flags has one value per upload, in order. No case has more than four uploads, so nothing is
    // trimmed and positions match.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> uploads;  // key_stage, levelCastle
        std::vector<bool> flags;
    };
    // levelCastle counts only when key_stage is equal. In the last case {5, 5} falls behind {10,
    // 10} and flags version 1; {12, 3} is the new best despite its lower castle; {11, 20} falls
    // behind that and flags version 3. A repeated {2, 2} equals the best and flags nothing.
    const std::vector<Case> cases = {
        {"castle back, then stage back", {{118, 97}, {118, 1}, {0, 1}}, {true, false, false}},
        {"stage back with a higher castle", {{41, 30}, {39, 31}, {3, 2}}, {true, false, false}},
        {"forward only", {{1, 1}, {2, 1}, {2, 2}, {2, 2}}, {false, false, false, false}},
        {"back, forward past it, back", {{10, 10}, {5, 5}, {12, 3}, {11, 20}}, {true, false, true, false}},
    };
    for (const Case& c : cases) {
        auto store = Open();
        ASSERT_TRUE(store);
        // The pointer difference is the index of the case, which needs c to be a reference into
        // cases. The cases share one database, so each takes its own user.
        const std::string user = std::string("u-") + std::to_string(&c - cases.data());
        for (const auto& [stage, castle] : c.uploads)
            ASSERT_EQ(store->Set(user, Progress(stage, castle, 100), "1").status, WriteResult::Status::Written);
        std::vector<bool> flags;
        for (const VersionInfo& v : store->Versions(user).versions) flags.push_back(v.flagged);
        EXPECT_EQ(flags, c.flags) << c.what;
    }
    // A record without its figures (written before they were required) changes nothing.
    auto store = Open();
    ASSERT_EQ(store->Set("u9", Progress(7, 7, 100), "1").status, WriteResult::Status::Written);
    ASSERT_EQ(store->Set("u9", "{\"broken\":true}", "1").status, WriteResult::Status::Written);
    EXPECT_FALSE(store->Versions("u9").versions.front().flagged);
    EXPECT_EQ(store->Get("u9").dataJson, "{\"broken\":true}");  // still stored as the newest
}

TEST_P(StoreTest, TheBestVersionOutlivesTheHistoryLimits) {
    std::time_t now = 1767225600 - 60 * 24 * 3600;
    auto store = Open([&] { return now; });
    ASSERT_TRUE(store);
    // The best version first; then as much again, never behind it (not flagged), then 25 equal
    // versions and 25 more below the castle level of the first, each a day apart.
    ASSERT_EQ(store->Set("u1", Progress(118, 97, 1), "1").status, WriteResult::Status::Written);
    for (int i = 0; i < 25; ++i) {
        now += 24 * 3600;
        ASSERT_EQ(store->Set("u1", Progress(5, 5, i), "1").status, WriteResult::Status::Written);
    }
    now += 40 * 24 * 3600;
    ASSERT_EQ(store->Set("u1", Progress(5, 5, 99), "1").status, WriteResult::Status::Written);
    // Version 27 is the newest and the others are at least 40 days old. The newest 20 are 8 to 27,
    // and version 1 stays as the best, which makes 21.
    const VersionsResult list = store->Versions("u1");
    ASSERT_TRUE(list.ok) << list.error;
    ASSERT_EQ(list.versions.size(), 21u);
    EXPECT_EQ(list.versions.front().number, 1);
    EXPECT_EQ(list.versions.front().figures.keyStage, 118);

    // A best version that nothing went behind (so it is not flagged) is kept too.
    ASSERT_EQ(store->Set("u2", Progress(200, 100, 1), "1").status, WriteResult::Status::Written);
    for (int i = 0; i < 25; ++i) {
        now += 24 * 3600;
        ASSERT_EQ(store->Set("u2", Progress(200, 100, i), "1").status, WriteResult::Status::Written);
    }
    now += 40 * 24 * 3600;
    ASSERT_EQ(store->Set("u2", Progress(200, 100, 99), "1").status, WriteResult::Status::Written);
    // Only the coins differed, and they don't count as progress, so the best is now version 27. It
    // is already among the newest 20, and version 1 gets no extra place.
    const VersionsResult equal = store->Versions("u2");
    ASSERT_EQ(equal.versions.size(), 20u);  // of equals the newest is the best
    EXPECT_EQ(equal.versions.back().number, 27);
}

TEST_P(StoreTest, TwoServersOnOneDatabaseNumberOneUsersVersionsInTurn) {
    auto first = Open();
    auto second = Open();
    ASSERT_TRUE(first && second);
    // 6 threads with 15 writes each make 90 versions of the shared user, numbered 1 to 90 without
    // gap or repeat. They are all fresh, so the limit of 20 removes none.
    constexpr int kThreads = 6, kWrites = 15;
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so no lock is needed, and the counts are read after
    // the joins.
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Odd threads use one store and even threads the other, so both compete for the same
            // user's next number.
            SaveStore& store = t % 2 ? *first : *second;
            for (int i = 0; i < kWrites; ++i) {
                if (store.Set("shared", Progress(i, i, t), "1").status != WriteResult::Status::Written)
                    ++failures[t];
                const std::string own = std::to_string(t) + "-" + std::to_string(i);
                if (store.Set(own, "{\"i\":" + std::to_string(i) + "}", "1").status !=
                    WriteResult::Status::Written)
                    ++failures[t];
                if (store.Get(own).status != LookupResult::Status::Found) ++failures[t];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
    const VersionsResult list = first->Versions("shared");
    ASSERT_EQ(list.versions.size(), static_cast<size_t>(kThreads * kWrites));
    for (size_t i = 0; i < list.versions.size(); ++i)
        EXPECT_EQ(list.versions[i].number, static_cast<int64_t>(i + 1));
    EXPECT_EQ(second->Get("5-14").dataJson, "{\"i\":14}");
}

TEST(SqliteStoreTest, FileIsInWalModeAndOldFilesGainAHistory) {
    server_test::TempDir dir;
    const std::string path = dir.File("saves.sqlite");
    // A file as the first layout wrote it: the latest record only.
    Pragma(path,
           "CREATE TABLE user_data (user_id TEXT PRIMARY KEY NOT NULL, data_json TEXT NOT NULL, version TEXT "
           "NOT "
           "NULL, created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL) WITHOUT ROWID");
    // The last two values are created_at and updated_at; the history entry made from this row must
    // take the later one, 200, as its time.
    Pragma(path,
           "INSERT INTO user_data VALUES ('u1', '{\"key_stage\":12,\"levelCastle\":4}', '0.9', 100, 200)");
    Pragma(path, "PRAGMA user_version = 1");
    std::string error;
    auto store = SaveStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    // WAL mode is recorded in the file itself, so this separate connection sees what the store
    // set.
    EXPECT_EQ(Pragma(path, "PRAGMA journal_mode"), "wal");
    const VersionsResult list = store->Versions("u1");
    ASSERT_EQ(list.versions.size(), 1u);
    EXPECT_EQ(list.versions[0].storedAt, 200);
    EXPECT_EQ(list.versions[0].figures.keyStage, 12);
    ASSERT_EQ(store->Set("u1", "{\"key_stage\":13}", "1").status, WriteResult::Status::Written);
    EXPECT_EQ(store->Versions("u1").versions.back().number, 2);
}

TEST(SqliteStoreTest, UploadsAreCopiedBackFromTheWalWhileTheStoreIsOpen) {
    // Otherwise the writer copies the whole WAL itself, inside some unlucky upload's commit.
    server_test::TempDir dir;
    const std::string path = dir.File("saves.sqlite");
    std::string error;
    auto store = SaveStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    const auto before = std::filesystem::file_size(path);
    const std::string record = "{\"pad\":\"" + std::string(200000, 'x') + "\"}";
    ASSERT_EQ(store->Set("u1", record, "1").status, WriteResult::Status::Written);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // In WAL mode a commit goes to a side file, and the main file grows only when pages are copied
    // back. The store has to stay open during the wait, because closing the last connection would
    // copy them as well and prove nothing. The deadline turns a missing copy into a failure
    // instead of a hang.
    while (std::filesystem::file_size(path) < before + record.size() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(std::filesystem::file_size(path), before + record.size());
}

TEST(SqliteStoreTest, UnusableFilesAreRefusedAndLeftAlone) {
    server_test::TempDir dir;
    std::string error;

    const std::string notDb = dir.File("notes.txt");
    std::ofstream(notDb) << "these are not saves\n";
    EXPECT_FALSE(SaveStore::Open(notDb, error));
    EXPECT_NE(error, "");
    EXPECT_EQ(ReadFile(notDb), "these are not saves\n");

    // Emptied so that the previous message can't pass for the next one.
    error.clear();
    EXPECT_FALSE(SaveStore::Open(dir.File("missing-folder/saves.sqlite"), error));
    EXPECT_NE(error, "");

    // A file from a newer server keeps its data; this one will not guess at its layout.
    const std::string newer = dir.File("newer.sqlite");
    {
        auto store = SaveStore::Open(newer, error);
        ASSERT_TRUE(store) << error;
        ASSERT_EQ(store->Set("u1", "{}", "1").status, WriteResult::Status::Written);
    }
    // The tables are the ones the store made itself, so this number alone must cause the refusal.
    Pragma(newer, "PRAGMA user_version = 3");
    error.clear();
    EXPECT_FALSE(SaveStore::Open(newer, error));
    EXPECT_NE(error.find("schema version 3"), std::string::npos) << error;
    EXPECT_EQ(Pragma(newer, "SELECT data_json FROM user_data WHERE user_id = 'u1'"), "{}");
}

// A database restart breaks every pooled connection: the next requests get a fresh one and
// succeed. A stalled database is given up on within the timeout, and the health check within 1 s.
TEST(PostgresStoreTest, ReconnectsAfterARestartAndGivesUpOnAStall) {
    std::string why;
    server_test::PostgresCluster* cluster = server_test::PostgresCluster::Shared(why);
    if (!cluster) GTEST_SKIP() << "PostgreSQL backend not tested: " << why;
    std::string error;
    DatabaseTimeouts timeouts;
    timeouts.statementSeconds = 1;
    auto store = SaveStore::Open(cluster->NewDatabase(), error, {}, timeouts);
    ASSERT_TRUE(store) << error;
    const std::string record = "{\"key_stage\":1,\"levelCastle\":1}";
    // Several connections in the pool, all of them about to break.
    std::vector<std::thread> users;
    // Eight writes at once make the store use several connections. Their results are not checked
    // here, but a lost write shows below, where each user must be Found.
    for (int i = 0; i < 8; ++i)
        users.emplace_back([&, i] { store->Set("u" + std::to_string(i), record, "1"); });
    for (auto& t : users) t.join();

    ASSERT_TRUE(cluster->Restart());
    EXPECT_TRUE(store->Ping(error)) << error;
    for (int i = 0; i < 16; ++i) {
        const LookupResult got = store->Get("u" + std::to_string(i % 8));
        EXPECT_EQ(got.status, LookupResult::Status::Found) << i << ": " << got.error;
        EXPECT_EQ(store->Set("u" + std::to_string(i % 8), record, "1").status, WriteResult::Status::Written) << i;
    }

    cluster->Pause();
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    const LookupResult stalled = store->Get("u1");
    const auto tookGet = Clock::now() - start;
    start = Clock::now();
    const bool up = store->Ping(error);
    const auto tookPing = Clock::now() - start;
    // Other tests use the shared cluster too, so it is resumed before the results are checked.
    cluster->Resume();
    EXPECT_EQ(stalled.status, LookupResult::Status::Failed);
    EXPECT_TRUE(stalled.unavailable);
    EXPECT_LT(tookGet, std::chrono::milliseconds(2500));  // one attempt: a timeout is not retried
    EXPECT_FALSE(up);
    // Ping has to answer in less than the one-second statement limit, so it can't simply wait that
    // limit out.
    EXPECT_LT(tookPing, std::chrono::milliseconds(1000));
    // And once it runs again, so does the store.
    EXPECT_EQ(store->Get("u1").status, LookupResult::Status::Found);
}

}  // namespace
