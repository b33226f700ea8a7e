// The rotating copies of the last good saves, and the restore of a damaged file at start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StateTestSupport.h"
#include "engine/platform/Prefs.h"

namespace {

namespace fs = std::filesystem;

// The "coins" value stored in a copy, or -1 when the copy is missing or unreadable.
int CoinsIn(const std::string& path) {
    if (!fs::exists(path)) return -1;
    sqlite3* db = nullptr;
    // Stays -1 unless the file opens, the query compiles and a row is found, so a copy without the
    // key also reads as -1.
    int coins = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'coins'", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            coins = sqlite3_column_int(st, 0);
        // Finalizing a null statement does nothing, so this also covers a query that failed to
        // compile.
        sqlite3_finalize(st);
    }
    // Closed even after a failed open, because SQLite usually hands back a handle then too.
    sqlite3_close(db);
    return coins;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lists the files set aside as damaged, leaving out "-wal" companions so that each damaged store
// counts once.
std::vector<std::string> DamagedFiles(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0 &&
            e.path().string().find("-wal") == std::string::npos)
            out.push_back(e.path().string());
    return out;
}

class PrefsBackupTest : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        // The clock reads now_ on every call, so a test moves time by assigning to it and never
        // has to sleep.
        Prefs::SetClockForTests([this] { return now_; });
        Prefs::Close();  // reopen with the test clock in place
        ASSERT_TRUE(Prefs::Open(dir()));
    }
    // The clock captures this fixture and a listener may capture a test's local variable, so both
    // are removed before the base teardown runs.
    void TearDown() override {
        Prefs::SetClockForTests(nullptr);
        Prefs::SetWriteFailureListener(nullptr);
        DataDirTest::TearDown();
    }
    void SaveCoins(int coins, int64_t at) {
        now_ = at;
        Prefs::SetInt("coins", coins);
        ASSERT_TRUE(Prefs::Save());
    }
    // Looks one place past kBackupCount, so the last entry must stay -1; a copy too many would
    // show there.
    std::vector<int> Copies() const {
        std::vector<int> out;
        for (int n = 1; n <= Prefs::kBackupCount + 1; ++n) out.push_back(CoinsIn(Prefs::BackupPath(n)));
        return out;
    }
    // Closes the store cleanly and writes `bytes` over the file from `offset` on.
    void Damage(long offset, const std::string& bytes) {
        const std::string path = Prefs::FilePath();
        Prefs::Close();
        // Opened for reading and writing because opening for writing alone would empty the file;
        // only the bytes from the offset on are to change.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(offset);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    int64_t now_ = 1000;
};

TEST_F(PrefsBackupTest, TheLastThreeSavesAreKeptAtMostOneAMinute) {
    SaveCoins(1, 1000);
    EXPECT_EQ(Copies(), (std::vector<int>{1, -1, -1, -1}));
    SaveCoins(2, 1030);  // too soon after the last copy
    EXPECT_EQ(Copies(), (std::vector<int>{1, -1, -1, -1}));
    // 60 seconds after the copy made at 1000 is enough: copy 1 moves to place 2 and coins 3 takes
    // place 1. Coins 2 was saved but never copied.
    SaveCoins(3, 1060);
    EXPECT_EQ(Copies(), (std::vector<int>{3, 1, -1, -1}));
    // Two more rotations push the copy with coins 1 off the end, leaving 5, 4 and 3.
    SaveCoins(4, 1200);
    SaveCoins(5, 1300);
    EXPECT_EQ(Copies(), (std::vector<int>{5, 4, 3, -1}));

    // A save with nothing new writes nothing and copies nothing.
    now_ = 2000;
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Copies(), (std::vector<int>{5, 4, 3, -1}));
    EXPECT_FALSE(fs::exists(Prefs::FilePath() + ".backup-new"));
}

TEST_F(PrefsBackupTest, AValuableSaveRefreshesTheNewestCopyWithoutRotating) {
    SaveCoins(1, 1000);
    now_ = 1030;
    Prefs::SetInt("coins", 2);
    // Only 30 seconds after the last copy, yet copy 1 is rewritten from 1 to 2. Nothing moves to
    // place 2, so the copy with coins 1 is gone.
    ASSERT_TRUE(Prefs::Save(Prefs::Backup::RefreshNewest));
    EXPECT_EQ(Copies(), (std::vector<int>{2, -1, -1, -1})) << "the minute's copy brought up to date";
    SaveCoins(3, 1040);
    EXPECT_EQ(Copies(), (std::vector<int>{2, -1, -1, -1}));
    // The refresh at 1030 did not restart the minute: counted from there only 30 seconds have
    // passed, counted from the rotation at 1000 it is 60.
    SaveCoins(4, 1060);  // a minute after the last rotation
    EXPECT_EQ(Copies(), (std::vector<int>{4, 2, -1, -1}));
}

TEST_F(PrefsBackupTest, ADamagedFileIsSetAsideAndTheNewestGoodCopyRestored) {
    struct Case {
        const char* name;
        long offset;
        std::string bytes;
    };
    // SQLite's file header is the first 100 bytes. The second case leaves it intact, so the header
    // alone would not reveal the damage.
    const Case cases[] = {
        {"header overwritten", 0, std::string(100, 'x')},
        {"a page of the table overwritten", 4096, std::string(4096, '\xff')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rounds use the same store, so each starts by emptying it and moves the clock on by
        // more than a minute to make its copies due.
        Prefs::DeleteAll();
        SaveCoins(10, now_ + 100);
        // 200 values of 100 characters are 20,000 bytes, so the table spreads over several pages
        // and the overwrite at 4096 lands inside the file.
        for (int i = 0; i < 200; ++i)
            Prefs::SetString("filler" + std::to_string(i), std::string(100, 'a' + i % 26));
        SaveCoins(20, now_ + 100);
        // The file now holds 30 and the newest copy 20, so reading 20 after the reopen proves that
        // the copy was used.
        Prefs::SetInt("coins", 30);  // saved, but too soon for a copy
        now_ += 1;
        ASSERT_TRUE(Prefs::Save());
        const std::string path = Prefs::FilePath();
        Damage(c.offset, c.bytes);
        // Read before the reopen, which moves the damaged file away, to compare with the file set
        // aside.
        const std::string damaged = ReadFile(path);

        LogCapture log;
        ASSERT_TRUE(Prefs::Open(dir()));
        EXPECT_EQ(Prefs::GetInt("coins"), 20);
        EXPECT_EQ(Prefs::GetString("filler3"), std::string(100, 'd'));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("restored from " + Prefs::BackupPath(1)), std::string::npos)
            << log.lines[0];
        const auto aside = DamagedFiles(dir());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), damaged);  // kept as it was
        // Removed so that the next round again finds exactly one.
        fs::remove(aside[0]);

        // The restored file is a working store again.
        SaveCoins(40, now_ + 100);
        // Reopening shows that 40 reached the restored file and was not just held in memory.
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(dir()));
        EXPECT_EQ(Prefs::GetInt("coins"), 40);
    }
}

TEST_F(PrefsBackupTest, ADamagedNewestCopyIsPassedOverForTheNextOne) {
    // Leaves coins 2 in copy 1 and coins 1 in copy 2. With the main file and copy 1 spoiled, the
    // answer 1 can only come from copy 2.
    SaveCoins(1, 1000);
    SaveCoins(2, 1100);
    const std::string path = Prefs::FilePath();
    Prefs::Close();
    { std::ofstream(path + ".backup-1", std::ios::trunc) << "not a database any more"; }
    { std::ofstream(path, std::ios::trunc) << "nor this"; }
    ASSERT_TRUE(Prefs::Open(dir()));
    EXPECT_EQ(Prefs::GetInt("coins"), 1);
}

TEST_F(PrefsBackupTest, WithoutAGoodCopyTheDamagedFileIsLeftAlone) {
    SaveCoins(1, 1000);
    const std::string path = Prefs::FilePath();
    Prefs::Close();
    // With every copy gone there is nothing to restore from, so Open must fail, leave the bytes as
    // they are and not rename the file.
    for (int n = 1; n <= Prefs::kBackupCount; ++n) fs::remove(path + ".backup-" + std::to_string(n));
    { std::ofstream(path, std::ios::trunc) << "these bytes are somebody's, not a database"; }
    const std::string before = ReadFile(path);
    EXPECT_FALSE(Prefs::Open(dir()));
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(DamagedFiles(dir()).empty());
}

TEST_F(PrefsBackupTest, AFailedSaveKeepsThePreviousOneAndIsToldOnce) {
    SaveCoins(1, 1000);
    int told = 0;
    Prefs::SetWriteFailureListener([&told] { ++told; });
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        Prefs::SetInt("coins", 2 + i);
        Prefs::SimulateWriteFailure(0);
        // Moves the clock far enough for a copy to be due, so its absence below comes from the
        // failed save and not from the one-minute rule.
        now_ += 100;
        EXPECT_FALSE(Prefs::Save());
    }
    EXPECT_EQ(told, 1);
    int errors = 0;
    // A line counts only if it holds both phrases; three failed saves must give one such line.
    for (const auto& l : log.lines)
        errors += l.find("not saved") != std::string::npos && l.find("kept") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Copies()[0], 1);  // no copy of a save that did not happen
    // Closing drops the unsaved values 2 to 4 from memory, so the reopened store shows what the
    // file kept.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir()));
    EXPECT_EQ(Prefs::GetInt("coins"), 1);
}

}  // namespace
