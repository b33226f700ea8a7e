/*
 * Gives a state test a data folder of its own, game state at its defaults, and a way to read what
 * was logged. The state sits in statics shared by the whole program, so the fixture resets it both
 * before and after a test. Prefs is open from SetUp to TearDown, which closes it before deleting
 * the folder. Restart keeps the folder but clears memory, so whatever a following Load brings back
 * must have come from storage.
 */
#pragma once
// A fresh data folder, preferences store and progress store per test, plus a log capture.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/LoginState.h"
#include "state/SaveGameController.h"

// The installed sink captures `this`, so the object must stay where it was built; that is why
// copying is deleted and the destructor removes the sink.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        Log::SetSink([this](LogLevel, std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Has(std::string_view text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

inline void ResetStore() {
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    LoginState::myFile.clear();
}

class DataDirTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and a clock reading together keep repeated or parallel runs out of each
        // other's folders.
        dir_ = (std::filesystem::temp_directory_path() /
                ("oak_state_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
                   .string();
        std::filesystem::create_directories(dir_);
        Paths::SetDataDir(dir_);
        ASSERT_TRUE(Prefs::Open(dir_));
        ResetStore();
        SaveGameController::SetLegacyStore(nullptr);
    }
    void TearDown() override {
        Prefs::Close();
        SaveGameController::SetLegacyStore(nullptr);
        ResetStore();
        // With an error code, a failed removal does not throw and so cannot fail a passed test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    /// Drops everything in memory and opens the store again, as a new process would.
    void Restart() {
        Prefs::Close();
        ResetStore();
        ASSERT_TRUE(Prefs::Open(dir_));
    }
    void Load() {
        SaveGameController::LoadData();
        SaveGameController::LoadGame();
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};
