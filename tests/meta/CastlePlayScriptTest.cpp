// The castle panel through the real program: a play script taps the map's castle button, the
// upgrade and the close, and the report shows the castle one level up and its price paid.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "data/ReadDataController.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"

#include "support/GameRun.h"

namespace {

using namespace testkit;

namespace fs = std::filesystem;

/// Prepares a save in a scratch folder with `prepare`, plays `script` on it headless and
/// returns the report. The tutorial is over and today's refresh is done, so nothing opens by
/// itself over the map.
template <typename Prepare>
nlohmann::json Play(const std::string& name, const std::string& script, Prepare prepare) {
    const fs::path dir = fs::path(OAK_BUILD_DIR) / "test_castle_scratch" / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    GameManager::ResetToDefaults();
    GameManager::Tutorial = 10;
    GameManager::_saveDay = 152;  // 1 June, the clock of the settings below
    prepare();
    Paths::SetDataDir((dir / "data").string());
    EXPECT_TRUE(Prefs::Open((dir / "data").string()));
    SaveGameController::SaveAllGame();
    Prefs::Close();
    GameManager::ResetToDefaults();
    std::ofstream(dir / "settings.json") << R"({"device": {"now": "2026-06-01T10:00:00Z"}})";

    const int status = RunGame("--seed 3 --data-dir " + (dir / "data").string() + " --config " +
                                   (dir / "settings.json").string() + " --input " + OAK_PLAY_SCRIPTS + "/" +
                                   script + " --report " + (dir / "report.json").string(),
                               dir / "err");
    EXPECT_EQ(status, 0) << ReadFile(dir / "err");
    if (status != 0) return {};
    return nlohmann::json::parse(ReadFile(dir / "report.json"));
}

TEST(CastlePlayScript, MapCastleUpgradeCloseRaisesTheCastleOneLevel) {
    const fs::path scratch = fs::path(OAK_BUILD_DIR) / "test_castle_scratch";
    fs::create_directories(scratch);
    DataService grades((scratch / "grades.db").string(), (fs::path(OAK_ASSET_DIR) / "Vorlash.db").string());
    const int price = grades.GetTownGradeAtLevel(2)->gold;
    ASSERT_LE(price, 5000);

    const auto report =
        Play("play_castle_upgrade", "castle-upgrade.play", [] { GameManager::totalCoin = 5000; });
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], "SelectMap");
    EXPECT_EQ(report["GameManager"]["levelCastle"], 2);
    EXPECT_EQ(report["GameManager"]["totalCoin"], 5000 - price);
    EXPECT_TRUE(report["ui"]["panels"].empty()) << "the castle panel closed";
    EXPECT_TRUE(report["ui"]["notices"].empty()) << "nothing was refused";
}

TEST(CastlePlayScript, TalentAndTotemBoughtThroughTheirPanels) {
    const auto report = Play("play_talent_totem", "talent-totem.play", [] {
        GameManager::key_stage = 8;  // the totem button opens at 8 passed stages
        GameManager::totalStars = 2;
        GameManager::totalDiamond = 60;
    });
    ASSERT_TRUE(report.is_object());
    const auto& gm = report["GameManager"];
    EXPECT_EQ(gm["levelTalent"][0], 1);
    EXPECT_EQ(gm["totalStars"], 0);
    EXPECT_EQ(gm["levelTotem"][3], 2);
    EXPECT_EQ(gm["totalDiamond"], 10);
    EXPECT_TRUE(report["ui"]["panels"].empty());
    EXPECT_TRUE(report["ui"]["notices"].empty());
}

}  // namespace
