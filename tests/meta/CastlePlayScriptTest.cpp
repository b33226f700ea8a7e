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

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(CastlePlayScript, MapCastleUpgradeCloseRaisesTheCastleOneLevel) {
    const fs::path dir = fs::path(OAK_BUILD_DIR) / "test_castle_scratch" / "play_castle_upgrade";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");

    // A prepared save: the tutorial is over and today's refresh is done, so nothing opens by
    // itself over the map; 5000 coins pay the first castle level.
    GameManager::ResetToDefaults();
    GameManager::Tutorial = 10;
    GameManager::_saveDay = 152;  // 1 June, the clock of the settings below
    GameManager::totalCoin = 5000;
    Paths::SetDataDir((dir / "data").string());
    ASSERT_TRUE(Prefs::Open((dir / "data").string()));
    SaveGameController::SaveAllGame();
    Prefs::Close();
    std::ofstream(dir / "settings.json") << R"({"device": {"now": "2026-06-01T10:00:00Z"}})";

    DataService grades((dir / "grades.db").string(), (fs::path(OAK_ASSET_DIR) / "Vorlash.db").string());
    const int price = grades.GetTownGradeAtLevel(2)->gold;
    ASSERT_LE(price, 5000);

    const std::string cmd = std::string(OAK_GAME_BINARY) + " --headless --seed 3 --assets " + OAK_ASSET_DIR +
                            " --data-dir " + (dir / "data").string() + " --config " +
                            (dir / "settings.json").string() + " --input " + OAK_PLAY_SCRIPTS +
                            "/castle-upgrade.play --report " + (dir / "report.json").string() + " 2>" +
                            (dir / "err").string();
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0) << Read(dir / "err");

    const auto report = nlohmann::json::parse(Read(dir / "report.json"));
    EXPECT_EQ(report["scene"], "SelectMap");
    EXPECT_EQ(report["GameManager"]["levelCastle"], 2);
    EXPECT_EQ(report["GameManager"]["totalCoin"], 5000 - price);
    EXPECT_TRUE(report["ui"]["panels"].empty()) << "the castle panel closed";
    EXPECT_TRUE(report["ui"]["notices"].empty()) << "nothing was refused";
    GameManager::ResetToDefaults();
}

}  // namespace
