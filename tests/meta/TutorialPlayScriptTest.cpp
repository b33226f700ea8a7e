// The tutorial through the real program: play scripts that tap only the hand (and the win
// panel's home button, which the steps leave to the player), and the same journey by the
// autoplay alone. The report and the saved preferences must tell the same story.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

class TutorialPlay : public ::testing::Test {
protected:
    void TearDown() override { GameManager::ResetToDefaults(); }

    /// A scratch data folder; `prepare` (if any) sets up GameManager, which is then saved there
    /// as a player's progress. Nothing prepared is a fresh install.
    fs::path Folder(const std::string& name, const std::function<void()>& prepare = {}) {
        const fs::path dir = fs::path(OAK_BUILD_DIR) / "test_tutorial_scratch" / name;
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        if (prepare) {
            GameManager::ResetToDefaults();
            prepare();
            Paths::SetDataDir((dir / "data").string());
            EXPECT_TRUE(Prefs::Open((dir / "data").string()));
            SaveGameController::SaveAllGame();
            Prefs::Close();
            GameManager::ResetToDefaults();
        }
        return dir;
    }

    /// Runs the program headless on `dir` with `args`; returns the report.
    static nlohmann::json Run(const fs::path& dir, const std::string& args) {
        const std::string cmd = std::string(OAK_GAME_BINARY) + " --headless --assets " + OAK_ASSET_DIR +
                                " --data-dir " + (dir / "data").string() + " " + args + " --report " +
                                (dir / "report.json").string() + " 2>" + (dir / "err").string();
        const int status = WEXITSTATUS(std::system(cmd.c_str()));
        EXPECT_EQ(status, 0) << Read(dir / "err");
        if (status != 0 || !fs::exists(dir / "report.json")) return {};
        return nlohmann::json::parse(Read(dir / "report.json"));
    }
    static nlohmann::json Play(const fs::path& dir, const std::string& script) {
        return Run(dir, std::string("--input ") + OAK_PLAY_SCRIPTS + "/" + script);
    }

    /// The saved progress in the folder, as the next start would load it.
    static void LoadSaved(const fs::path& dir) {
        GameManager::ResetToDefaults();
        Paths::SetDataDir((dir / "data").string());
        ASSERT_TRUE(Prefs::Open((dir / "data").string()));
        SaveGameController::LoadGame();
        Prefs::Close();
    }

    /// The chest's free draw as it leaves a player: hero 2 (index 1) won, the map's hand next on
    /// stage 2. The coins and diamonds are what a fresh player has after winning stage 1.
    static void AfterTheChest() {
        GameManager::Tutorial = 2;
        GameManager::key_stage = 1;
        GameManager::key_star[0] = 3;
        GameManager::levelHero[1] = 1;
        GameManager::levelStarHero[1] = 1;
        GameManager::totalCoin = 5522;
        GameManager::totalDiamond = 220;
    }

    static void ExpectTutorialDone(const nlohmann::json& gm) {
        EXPECT_EQ(gm["Tutorial"], 10);
        EXPECT_GE(gm["levelHero"][1], 1) << "hero 2 is unlocked";
        EXPECT_EQ(gm["levelCastle"], 2);
        EXPECT_EQ(gm["levelHero"][0], 2);
        EXPECT_EQ(gm["levelStarHero"][0], 2);
        EXPECT_GE(gm["key_stage"], 2) << "stages 1 and 2 won";
        EXPECT_GE(gm["key_star"][0], 1);
        EXPECT_GE(gm["key_star"][1], 1);
    }
    static void ExpectSavedAsReported(const fs::path& dir, const nlohmann::json& gm) {
        LoadSaved(dir);
        EXPECT_EQ(GameManager::Tutorial, gm["Tutorial"]);
        EXPECT_EQ(GameManager::key_stage, gm["key_stage"]);
        EXPECT_EQ(GameManager::levelCastle, gm["levelCastle"]);
        EXPECT_EQ(GameManager::totalCoin, gm["totalCoin"]);
        EXPECT_EQ(GameManager::totalDiamond, gm["totalDiamond"]);
        for (int h = 0; h < 2; ++h) {
            EXPECT_EQ(GameManager::levelHero[h], gm["levelHero"][h]) << h;
            EXPECT_EQ(GameManager::levelStarHero[h], gm["levelStarHero"][h]) << h;
            EXPECT_EQ(GameManager::soulStone[h], gm["soulStone"][h]) << h;
        }
    }
};

TEST_F(TutorialPlay, AFreshInstallFollowsTheHandThroughTheFirstBattleToTheChestButton) {
    const fs::path dir = Folder("first_battle");
    const auto report = Play(dir, "tutorial-first-battle.play");
    ASSERT_TRUE(report.is_object());
    const auto& gm = report["GameManager"];
    EXPECT_EQ(report["battle"]["outcome"], "won");
    EXPECT_EQ(gm["Tutorial"], 1);
    EXPECT_EQ(gm["key_stage"], 1);
    EXPECT_EQ(gm["allHeroBattle"], nlohmann::json::parse("[0, -1, -1, -1]"));
    EXPECT_EQ(report["ui"]["notices"].size(), 0u);
    ExpectSavedAsReported(dir, gm);
}

TEST_F(TutorialPlay, FromTheChestToTheEndTheHandLeadsThroughBattleCastleAndHero) {
    const fs::path dir = Folder("second_battle", AfterTheChest);
    const auto report = Play(dir, "tutorial-second-battle.play");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], "SelectMap");
    const auto& gm = report["GameManager"];
    ExpectTutorialDone(gm);
    EXPECT_EQ(gm["allHeroBattle"], nlohmann::json::parse("[0, 1, -1, -1]"));
    EXPECT_TRUE(report["ui"]["panels"].empty()) << "every screen the hand opened is closed";
    EXPECT_EQ(report["ui"]["notices"].size(), 0u) << "nothing was refused";
    ExpectSavedAsReported(dir, gm);
}

}  // namespace

TEST_F(TutorialPlay, TheAutoplayFollowsTheHandFromAFreshInstall) {
    const fs::path dir = Folder("autoplay_first");
    // Long enough for stage 1 and the map after it, not for a second battle to end.
    const auto report = Run(dir, "--seed 5 --login guest --autoplay --seconds 75");
    ASSERT_TRUE(report.is_object());
    const auto& gm = report["GameManager"];
    EXPECT_EQ(gm["Tutorial"], 1);
    EXPECT_EQ(gm["key_stage"], 1);
    EXPECT_EQ(gm["TutorialNoSave"], 1) << "the chest button's hand was tapped";
    ExpectSavedAsReported(dir, gm);
}

TEST_F(TutorialPlay, TheAutoplayWalksTheRestOfTheTutorialThenPlaysTheNextStage) {
    const fs::path dir = Folder("autoplay_second", AfterTheChest);
    const auto report = Run(dir, "--seed 5 --scene SelectMap --autoplay --seconds 150");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], "GamePlay");
    const auto& gm = report["GameManager"];
    ExpectTutorialDone(gm);
    EXPECT_EQ(gm["stage"], 2) << "stage 3 is being played";
    ExpectSavedAsReported(dir, gm);
}
