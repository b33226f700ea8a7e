#pragma once
// Playing a script on prepared progress through the real program: a scratch folder, the progress
// as it stands saved into its data folder with a settings file whose clock reads 1 June, a
// headless run, and the report it wrote. Needs OAK_PLAY_SCRIPTS besides what GameRun.h needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"
#include "support/GameRun.h"

namespace testkit {

/// Day of the year of the settings' clock: with GameManager::_saveDay at it, today's refresh is done.
inline constexpr int kRunDay = 152;

/// OAK_BUILD_DIR/<folder>/<name>, empty but for an empty data folder.
inline std::filesystem::path FreshRunFolder(const std::string& folder, const std::string& name) {
    const auto dir = std::filesystem::path(OAK_BUILD_DIR) / folder / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    return dir;
}

/// The progress as it stands saved into `dir`/data, and `dir`/settings.json with the device
/// clock at 1 June 2026, 10:00.
inline void SaveForRun(const std::filesystem::path& dir) {
    Paths::SetDataDir((dir / "data").string());
    EXPECT_TRUE(Prefs::Open((dir / "data").string()));
    SaveGameController::SaveAllGame();
    Prefs::Close();
    WriteFile(dir / "settings.json", R"({"device": {"now": "2026-06-01T10:00:00Z"}})");
}

/// `--input` for the play script of that name.
inline std::string ScriptArg(const std::string& script) {
    return std::string("--input ") + OAK_PLAY_SCRIPTS + "/" + script;
}

/// Runs the game headless on `dir`/data with `args`; returns its report, or null when the run
/// failed or wrote none.
inline nlohmann::json RunForReport(const std::filesystem::path& dir, const std::string& args) {
    const auto report = dir / "report.json";
    const int status = RunGame(
        "--data-dir " + (dir / "data").string() + " " + args + " --report " + report.string(), dir / "err");
    EXPECT_EQ(status, 0) << ReadFile(dir / "err");
    if (status != 0 || !std::filesystem::exists(report)) return {};
    return nlohmann::json::parse(ReadFile(report), nullptr, false);
}

/// Plays `script` with seed 3 on what SaveForRun left in `dir`; returns the report.
inline nlohmann::json PlaySaved(const std::filesystem::path& dir, const std::string& script) {
    return RunForReport(dir,
                        "--seed 3 --config " + (dir / "settings.json").string() + " " + ScriptArg(script));
}

/// Saves the progress `prepare` sets up on defaults (GameManager only; today's refresh done) into
/// OAK_BUILD_DIR/<folder>/<name>, plays `script` on it and returns the report; GameManager is
/// back at its defaults.
template <typename Prepare>
nlohmann::json PlayPrepared(const std::string& folder, const std::string& name, const std::string& script,
                            Prepare prepare) {
    const auto dir = FreshRunFolder(folder, name);
    GameManager::ResetToDefaults();
    GameManager::_saveDay = kRunDay;
    prepare();
    SaveForRun(dir);
    GameManager::ResetToDefaults();
    return PlaySaved(dir, script);
}

}  // namespace testkit
