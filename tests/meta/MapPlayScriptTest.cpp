// From a fresh install to the second stage: the real program plays a script that taps the
// player's way through the menu, the map, the team panel and a battle, then comes home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Prefs.h"
#include "support/GameRun.h"

namespace {

std::filesystem::path Scratch(const std::string& name) {
    const auto dir = std::filesystem::path(OAK_BUILD_DIR) / "test_meta_scratch" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

bool Has(const nlohmann::json& list, const std::string& name) {
    for (const auto& n : list)
        if (n == name) return true;
    return false;
}

}  // namespace

TEST(MapPlayScriptTest, FreshInstallPlaysStageOneAndComesBackToStageTwo) {
    const auto dir = Scratch("MapPlayScript");
    const auto data = dir / "data";
    const auto report = dir / "report.json";
    const std::string script = std::string(OAK_PLAY_SCRIPTS) + "/map_first_stage.play";
    ASSERT_EQ(testkit::RunGame(
                  "--data-dir " + data.string() + " --input " + script + " --report " + report.string(),
                  dir / "stderr.txt"),
              0)
        << testkit::ReadFile(dir / "stderr.txt");

    std::ifstream in(report);
    const auto r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(r.is_discarded());
    EXPECT_EQ(r["scene"], "SelectMap");
    EXPECT_EQ(r["battle"]["outcome"], "won");
    EXPECT_EQ(r["GameManager"]["key_stage"], 1);
    EXPECT_GE(r["GameManager"]["key_star"][0], 1);
    const auto& tappable = r["ui"]["tappable"];
    EXPECT_TRUE(Has(tappable, "Stage2")) << tappable.dump();
    EXPECT_FALSE(Has(tappable, "Stage3"));

    // What the map saved when it opened again.
    Prefs::Open(data.string());
    EXPECT_EQ(Prefs::GetInt("key_stage", -1), 1);
    Prefs::Close();
}
