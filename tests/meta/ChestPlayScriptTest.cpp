// The chest through the real program: a play script opens the chest panel from the map, buys a
// single draw and closes everything; the report shows the diamonds taken and the hero given.
// And the tutorial's free chest, taken by the hand alone.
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

/// Saves the progress `prepare` sets up in a scratch folder, plays `script` on it headless and
/// returns the report. Today's refresh is done, so the sign-in does not open over the map.
template <typename Prepare>
nlohmann::json Play(const std::string& name, const std::string& script, Prepare prepare) {
    const fs::path dir = fs::path(OAK_BUILD_DIR) / "test_chest_scratch" / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    GameManager::ResetToDefaults();
    GameManager::_saveDay = 152;  // 1 June, the clock of the settings below
    prepare();
    Paths::SetDataDir((dir / "data").string());
    EXPECT_TRUE(Prefs::Open((dir / "data").string()));
    SaveGameController::SaveAllGame();
    Prefs::Close();
    GameManager::ResetToDefaults();
    std::ofstream(dir / "settings.json") << R"({"device": {"now": "2026-06-01T10:00:00Z"}})";

    const std::string cmd = std::string(OAK_GAME_BINARY) + " --headless --seed 3 --assets " + OAK_ASSET_DIR +
                            " --data-dir " + (dir / "data").string() + " --config " +
                            (dir / "settings.json").string() + " --input " + OAK_PLAY_SCRIPTS + "/" + script +
                            " --report " + (dir / "report.json").string() + " 2>" + (dir / "err").string();
    const int status = WEXITSTATUS(std::system(cmd.c_str()));
    EXPECT_EQ(status, 0) << Read(dir / "err");
    if (status != 0) return {};
    return nlohmann::json::parse(Read(dir / "report.json"));
}

TEST(ChestPlayScript, MapChestSingleDrawTakesTheDiamondsAndGivesTheFirstHero) {
    const auto report = Play("play_chest_single", "chest-single.play", [] {
        GameManager::Tutorial = 10;  // tutorial over: the first chest hero is hero index 7
        GameManager::totalDiamond = 200;
    });
    ASSERT_TRUE(report.is_object());
    const auto& gm = report["GameManager"];
    EXPECT_EQ(report["scene"], "SelectMap");
    EXPECT_EQ(gm["totalDiamond"], 20);
    EXPECT_EQ(gm["levelHero"][7], 1);
    EXPECT_EQ(gm["levelStarHero"][7], 1);
    EXPECT_EQ(gm["Tutorial"], 11);
    EXPECT_TRUE(report["ui"]["panels"].empty()) << "the reward view and the panel closed";
    EXPECT_TRUE(report["ui"]["notices"].empty());
}

TEST(ChestPlayScript, TheTutorialsFreeChestByTheHandGivesHeroTwoAndPointsAtStageTwo) {
    const auto report = Play("play_tutorial_chest", "tutorial-chest.play", [] {
        GameManager::Tutorial = 1;  // the first battle won
        GameManager::key_stage = 1;
        GameManager::key_star[0] = 3;
    });
    ASSERT_TRUE(report.is_object());
    const auto& gm = report["GameManager"];
    EXPECT_EQ(gm["Tutorial"], 2);
    EXPECT_EQ(gm["totalDiamond"], 200) << "the tutorial's chest is free";
    EXPECT_EQ(gm["levelHero"][1], 1);
    EXPECT_EQ(gm["levelStarHero"][1], 1);
    EXPECT_TRUE(report["ui"]["panels"].empty());
    const auto& tappable = report["ui"]["tappable"];
    ASSERT_FALSE(tappable.empty());
    EXPECT_EQ(tappable[0], "Tutorial") << "the map's hand, on stage 2";
}

}  // namespace
