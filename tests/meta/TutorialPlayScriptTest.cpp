// The tutorial through the real program: play scripts that tap only the hand (and the win
// panel's home button, which the steps leave to the player), and the same journey by the
// autoplay alone. The report and the saved preferences must tell the same story.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"
#include "support/SavedGameRun.h"

namespace {

namespace fs = std::filesystem;

class TutorialPlay : public ::testing::Test {
protected:
    void TearDown() override { GameManager::ResetToDefaults(); }

    /// A scratch data folder with nothing in it: a fresh install.
    static fs::path Folder(const std::string& name) {
        return testkit::FreshRunFolder("test_tutorial_scratch", name);
    }

    /// Runs the program headless on `dir` with `args`; returns the report.
    static nlohmann::json Run(const fs::path& dir, const std::string& args) {
        return testkit::RunForReport(dir, args);
    }
    static nlohmann::json Play(const fs::path& dir, const std::string& script) {
        return Run(dir, testkit::ScriptArg(script));
    }

    /// The saved progress in the folder, as the next start would load it.
    static void LoadSaved(const fs::path& dir) {
        GameManager::ResetToDefaults();
        Paths::SetDataDir((dir / "data").string());
        ASSERT_TRUE(Prefs::Open((dir / "data").string()));
        SaveGameController::LoadGame();
        Prefs::Close();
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

TEST_F(TutorialPlay, AFreshInstallFollowsTheHandThroughEveryStep) {
    const fs::path dir = Folder("first_steps");
    const auto report = Play(dir, "tutorial-first-steps.play");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], "SelectMap");
    const auto& gm = report["GameManager"];
    ExpectTutorialDone(gm);
    EXPECT_EQ(gm["levelStarHero"][1], 1) << "hero 2 from the free chest";
    EXPECT_EQ(gm["allHeroBattle"], nlohmann::json::parse("[0, 1, -1, -1]"));
    EXPECT_TRUE(report["ui"]["panels"].empty()) << "every screen the hand opened is closed";
    EXPECT_EQ(report["ui"]["notices"].size(), 0u) << "nothing was refused";
    ExpectSavedAsReported(dir, gm);
}

TEST_F(TutorialPlay, TheAutoplayAloneWalksTheTutorialFromAFreshInstallThenPlaysOn) {
    const fs::path dir = Folder("autoplay");
    // Long enough for both tutorial battles and the screens between them; by then the autoplay
    // has gone on to the next stages, which change none of what the tutorial left.
    const auto report = Run(dir, "--seed 5 --login guest --autoplay --seconds 200");
    ASSERT_TRUE(report.is_object());
    const auto& gm = report["GameManager"];
    ExpectTutorialDone(gm);
    EXPECT_GE(gm["stage"], 2) << "past the tutorial the autoplay plays the next stage";
    ExpectSavedAsReported(dir, gm);
}

}  // namespace
