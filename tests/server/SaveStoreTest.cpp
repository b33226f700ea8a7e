#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <thread>
#include <vector>

#include "ServerTestSupport.h"
#include "core/SaveStore.h"

using namespace oak_server;

namespace {

std::string Pragma(const std::string& dbPath, const char* sql) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    return value;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SaveStoreTest, RecordsSurviveClosingAndReopening) {
    server_test::TempDir dir;
    const std::string path = dir.File("saves.sqlite");
    std::string error;
    {
        auto store = SaveStore::Open(path, error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->Create("u1", "{\"totalCoin\":1}", "1.0").status, WriteResult::Status::Written);
        EXPECT_EQ(store->Set("u1", "{\"totalCoin\":2}", "1.1").status, WriteResult::Status::Written);
        EXPECT_EQ(store->Create("u2", "{\"totalCoin\":3}", "1.0").status, WriteResult::Status::Written);
    }
    EXPECT_EQ(Pragma(path, "PRAGMA journal_mode"), "wal");

    auto store = SaveStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    LookupResult u1 = store->Get("u1");
    EXPECT_EQ(u1.status, LookupResult::Status::Found);
    EXPECT_EQ(u1.dataJson, "{\"totalCoin\":2}");
    EXPECT_EQ(store->Get("u2").dataJson, "{\"totalCoin\":3}");
    EXPECT_EQ(store->Get("u3").status, LookupResult::Status::Missing);
    EXPECT_EQ(store->Create("u2", "{}", "1.0").status, WriteResult::Status::AlreadyExists);
    EXPECT_EQ(store->Get("u2").dataJson, "{\"totalCoin\":3}");
}

TEST(SaveStoreTest, ValuesAreBoundNotSpliced) {
    server_test::TempDir dir;
    std::string error;
    auto store = SaveStore::Open(dir.File("saves.sqlite"), error);
    ASSERT_TRUE(store) << error;
    const std::string id = "x'); DROP TABLE user_data; --";
    const std::string json = "{\"q\":\"'\\\"; DELETE FROM user_data; --\"}";
    ASSERT_EQ(store->Set(id, json, "1'").status, WriteResult::Status::Written);
    ASSERT_EQ(store->Set("other", "{}", "1").status, WriteResult::Status::Written);
    EXPECT_EQ(store->Get(id).dataJson, json);
    EXPECT_EQ(store->Get("other").dataJson, "{}");
}

TEST(SaveStoreTest, UnusableFilesAreRefusedAndLeftAlone) {
    server_test::TempDir dir;
    std::string error;

    const std::string notDb = dir.File("notes.txt");
    std::ofstream(notDb) << "these are not saves\n";
    EXPECT_FALSE(SaveStore::Open(notDb, error));
    EXPECT_NE(error, "");
    EXPECT_EQ(ReadFile(notDb), "these are not saves\n");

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
    Pragma(newer, "PRAGMA user_version = 2");
    error.clear();
    EXPECT_FALSE(SaveStore::Open(newer, error));
    EXPECT_NE(error.find("schema version 2"), std::string::npos) << error;
    EXPECT_EQ(Pragma(newer, "SELECT data_json FROM user_data WHERE user_id = 'u1'"), "{}");
}

TEST(SaveStoreTest, ConcurrentWritersAllLand) {
    server_test::TempDir dir;
    std::string error;
    auto store = SaveStore::Open(dir.File("saves.sqlite"), error);
    ASSERT_TRUE(store) << error;
    constexpr int kThreads = 8, kWrites = 40;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kWrites; ++i) {
                const std::string id = std::to_string(t) + "-" + std::to_string(i);
                if (store->Set(id, "{\"i\":" + std::to_string(i) + "}", "1").status !=
                    WriteResult::Status::Written)
                    ++failures[t];
                if (store->Get(id).status != LookupResult::Status::Found) ++failures[t];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
    EXPECT_EQ(store->Get("7-39").dataJson, "{\"i\":39}");
}

}  // namespace
