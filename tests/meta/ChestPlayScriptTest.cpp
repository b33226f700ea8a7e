// The chest through the real program: a play script opens the chest panel from the map, buys a
// single draw and closes everything; the report shows the diamonds taken and the hero given.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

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

TEST(ChestPlayScript, MapChestSingleDrawTakesTheDiamondsAndGivesTheFirstHero) {
    const fs::path dir = fs::path(OAK_BUILD_DIR) / "test_chest_scratch" / "play_chest_single";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    GameManager::ResetToDefaults();
    GameManager::Tutorial = 10;   // tutorial over: the first chest hero is hero index 7
    GameManager::_saveDay = 152;  // today's refresh done, so the sign-in does not open over the map
    GameManager::totalDiamond = 200;
    Paths::SetDataDir((dir / "data").string());
    ASSERT_TRUE(Prefs::Open((dir / "data").string()));
    SaveGameController::SaveAllGame();
    Prefs::Close();
    GameManager::ResetToDefaults();
    std::ofstream(dir / "settings.json") << R"({"device": {"now": "2026-06-01T10:00:00Z"}})";

    const std::string cmd = std::string(OAK_GAME_BINARY) + " --headless --seed 3 --assets " + OAK_ASSET_DIR +
                            " --data-dir " + (dir / "data").string() + " --config " +
                            (dir / "settings.json").string() + " --input " + OAK_PLAY_SCRIPTS +
                            "/chest-single.play --report " + (dir / "report.json").string() + " 2>" +
                            (dir / "err").string();
    const int status = WEXITSTATUS(std::system(cmd.c_str()));
    ASSERT_EQ(status, 0) << Read(dir / "err");
    const auto report = nlohmann::json::parse(Read(dir / "report.json"));
    const auto& gm = report["GameManager"];
    EXPECT_EQ(report["scene"], "SelectMap");
    EXPECT_EQ(gm["totalDiamond"], 20);
    EXPECT_EQ(gm["levelHero"][7], 1);
    EXPECT_EQ(gm["levelStarHero"][7], 1);
    EXPECT_EQ(gm["Tutorial"], 11);
    EXPECT_TRUE(report["ui"]["panels"].empty()) << "the reward view and the panel closed";
    EXPECT_TRUE(report["ui"]["notices"].empty());
}

}  // namespace
