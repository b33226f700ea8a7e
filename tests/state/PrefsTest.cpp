/*
 * Checks the Prefs key-value store against a real SQLite file in a test folder. Values are set in
 * memory and reach the file only through Save, which writes all pending changes or none. The tests
 * write through Prefs, then look at the file with Sql over a second connection or byte by byte
 * with ReadFile, and use Restart to lose whatever was not saved. The last two tests cover files
 * that must not be changed: there the values still work in memory while Save returns false.
 */
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StateTestSupport.h"

namespace {

// Runs SQL on the file through a second connection; returns the first column of each row.
std::vector<std::string> Sql(const std::string& dir, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    // Opened without the create flag, so a missing file is not brought into being by looking at
    // it.
    sqlite3_open_v2((dir + "/prefs.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    const char* tail = sql.c_str();
    // Each prepare compiles one statement and moves tail to the text after it, so several
    // statements can be passed at once. Trailing blanks compile to a null statement, which ends
    // the loop.
    while (*tail && sqlite3_prepare_v2(db, tail, -1, &st, &tail) == SQLITE_OK && st) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // A NULL column has no text and becomes an empty string.
            rows.emplace_back(t ? t : "");
        }
        sqlite3_finalize(st);
        st = nullptr;
    }
    sqlite3_close(db);
    return rows;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PrefsTest : public DataDirTest {};

TEST_F(PrefsTest, ValuesKeepTheirKindAndReachTheFileOnlyOnSave) {
    Prefs::SetInt("coins", -42);
    Prefs::SetString("name", "Elf");
    EXPECT_EQ(Prefs::GetInt("coins"), -42);
    // Asking for the wrong kind gives the caller's default, as for a missing key; nothing is
    // converted.
    EXPECT_EQ(Prefs::GetInt("name", 7), 7);  // a string is not an integer
    EXPECT_EQ(Prefs::GetString("coins", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("missing", 3), 3);

    Restart();  // not saved: gone
    EXPECT_FALSE(Prefs::HasKey("coins"));

    Prefs::SetInt("coins", -42);
    Prefs::SetString("name", "Elf");
    ASSERT_TRUE(Prefs::Save());
    // Sorted by key, "coins" comes before "name", hence int and then string.
    EXPECT_EQ(Sql(dir(), "SELECT kind FROM prefs ORDER BY key"), (std::vector<std::string>{"int", "string"}));
    Restart();
    EXPECT_EQ(Prefs::GetInt("coins"), -42);
    EXPECT_EQ(Prefs::GetString("name"), "Elf");

    Prefs::SetString("coins", "many");  // a key may change kind
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::GetString("coins"), "many");
}

TEST_F(PrefsTest, DeletesArePersisted) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetInt("c", 3);
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteKey("b");
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    // The deletion and the new key go into the same save. Keys set after DeleteAll must survive
    // it, so only "d" is left.
    Prefs::DeleteAll();
    Prefs::SetInt("d", 4);
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    EXPECT_EQ(Prefs::GetInt("d"), 4);
}

TEST_F(PrefsTest, KeysAndTextsAreStoredVerbatim) {
    // Pasted into a statement, this key would end it and drop the table. Reading "after" back
    // below shows that the table is still there.
    const std::string key = "x'); DROP TABLE prefs; --";
    // The length 20 is given because the text contains a zero byte, where the plain constructor
    // would stop. The last part adds a character of three UTF-8 bytes.
    const std::string text = std::string("quote ' \" nul \0 end ", 20) + "Vi\xE1\xBB\x87t";
    Prefs::SetString(key, text);
    Prefs::SetInt("after", 1);
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::GetString(key), text);
    EXPECT_EQ(Prefs::GetInt("after"), 1);
}

TEST_F(PrefsTest, AWriteErrorRollsBackTheWholeSaveAndKeepsTheChangesPending) {
    // Both keys must be stored first: the trigger below fires on an update, not on a first insert.
    Prefs::SetInt("a", 1);
    Prefs::SetInt("z", 1);
    ASSERT_TRUE(Prefs::Save());
    // A real failure inside the transaction, after "a" has been written.
    Sql(dir(),
        "CREATE TRIGGER full BEFORE UPDATE ON prefs WHEN NEW.key = 'z' BEGIN SELECT RAISE(ABORT, 'disk "
        "full'); END");

    Prefs::SetInt("a", 2);
    Prefs::SetInt("z", 2);
    {
        LogCapture log;
        EXPECT_FALSE(Prefs::Save());
        ASSERT_EQ(log.lines.size(), 1u);
        // The text comes from the trigger, so SQLite's own error message must reach the log.
        EXPECT_TRUE(log.Has("disk full"));
    }
    // "a" is back at 1 although its update had gone through, so the whole transaction was undone.
    EXPECT_EQ(Sql(dir(), "SELECT value FROM prefs ORDER BY key"), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(Prefs::GetInt("a"), 2);  // the game keeps what it wrote

    Sql(dir(), "DROP TRIGGER full");
    // Nothing is set again before this call, so it succeeds in writing 2 only if the failed save
    // left both changes pending.
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(Sql(dir(), "SELECT value FROM prefs ORDER BY key"), (std::vector<std::string>{"2", "2"}));
}

TEST_F(PrefsTest, AFileThatIsNotAStoreIsNeverOverwritten) {
    // The fixture's store is closed before its file is replaced by foreign bytes.
    Prefs::Close();
    const std::string path = dir() + "/prefs.sqlite";
    {
        std::ofstream out(path, std::ios::binary);
        out << "these bytes are somebody's, not a database, and long enough to be checked by the reader";
    }
    const std::string before = ReadFile(path);
    LogCapture log;
    EXPECT_FALSE(Prefs::Open(dir()));
    EXPECT_EQ(log.lines.size(), 1u);
    Prefs::SetInt("totalCoin", 1);  // the game goes on in memory
    EXPECT_EQ(Prefs::GetInt("totalCoin"), 1);
    // With no store open the save must report failure and not create a new file over the foreign
    // one.
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(PrefsTest, AFolderNobodyMayWriteToIsReadButNeverWritten) {
    Prefs::SetInt("totalCoin", 777);
    Prefs::SetString("name", "Elf");
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    const std::string path = dir() + "/prefs.sqlite";
    namespace fs = std::filesystem;
    // Read-only by its permissions, which stop even a process that could write anyway.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Without write permission on the folder SQLite cannot create its side files there; the
    // execute permission stays because opening a file inside needs it.
    fs::permissions(dir(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string before = ReadFile(path);
    {
        LogCapture log;
        // Unlike the foreign file above, this one is a valid store, so opening succeeds and its
        // values can be read.
        EXPECT_TRUE(Prefs::Open(dir()));
        EXPECT_TRUE(Prefs::IsReadOnly());
        EXPECT_EQ(Prefs::GetInt("totalCoin"), 777);
        EXPECT_EQ(Prefs::GetString("name"), "Elf");
        Prefs::SetInt("totalCoin", 1);
        EXPECT_FALSE(Prefs::Save());
        EXPECT_FALSE(Prefs::Save());
        EXPECT_EQ(log.lines.size(), 2u) << "one line when opening, one for the first save refused";
        EXPECT_EQ(Prefs::GetInt("totalCoin"), 1) << "the game goes on in memory";
    }
    Prefs::Close();
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-shm"));
    // The folder must be writable again before files in it can be created or removed.
    fs::permissions(dir(), fs::perms::owner_all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // Being read-only is decided at each Open and does not stick from the one before.
    ASSERT_TRUE(Prefs::Open(dir()));
    EXPECT_FALSE(Prefs::IsReadOnly());
}

}  // namespace
