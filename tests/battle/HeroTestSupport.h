#pragma once
// Shared set-up of the hero, card and loading tests: a clean engine and store, the game
// database from the cooked assets, and a log capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/ReadDataController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "state/DataController.h"
#include "state/GameManager.h"

namespace herotest {

/// The game database written by the build, copied into a scratch folder for this test program.
inline void OpenGameDatabase() {
    const std::filesystem::path dir = std::filesystem::path(OAK_BUILD_DIR) / "test_battle_heroes";
    std::filesystem::create_directories(dir);
    const std::filesystem::path copy = dir / "Vorlash.db";
    std::filesystem::remove(copy);
    ReadDataController::ds = std::make_unique<DataService>(
        copy.string(), (std::filesystem::path(OAK_ASSET_DIR) / "Vorlash.db").string());
}

struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    bool Contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

/// A clean engine, store and random generator around every test.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        Random::ClearScript();
        Random::InitState(7);
    }
    void TearDown() override {
        Engine::Reset();
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
        Random::ClearScript();
        Time::timeScale = 1;
    }

    static constexpr double kFrame = 1.0 / 60.0;
    static void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(dt, false);
    }
    /// Runs frames until `seconds` of game time have passed.
    static void Seconds(double seconds, double dt = kFrame) {
        const double end = Time::timeExact + seconds;
        while (Time::timeExact < end - 1e-9) Engine::RunFrame(dt, false);
    }
};

}  // namespace herotest
