// The hero screens through the real program: a play script from the world map to a battle.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/platform/Prefs.h"

#include "support/GameRun.h"

namespace {

using namespace testkit;

namespace fs = std::filesystem;

TEST(HeroesPlayScript, LevelUpEvolveAndTakeHeroOneThroughStageOne) {
    const fs::path dir = fs::path(OAK_BUILD_DIR) / "test_heroes_scratch" / "play";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // A prepared save: a level-5 castle (so hero 1 can level) and the tutorial behind us.
    ASSERT_TRUE(Prefs::Open((dir / "data").string()));
    Prefs::SetInt("levelCastle", 5);
    Prefs::SetInt("Tutorial", 11);
    Prefs::SetInt("_saveDay", 152);  // today's refresh done (the clock below), so no sign-in opens
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    std::ofstream(dir / "settings.json") << R"({"device": {"now": "2026-06-01T10:00:00Z"}})";

    ASSERT_EQ(RunGame("--data-dir " + (dir / "data").string() + " --config " +
                          (dir / "settings.json").string() + " --input " + OAK_HEROES_PLAY_DIR +
                          "/hero_to_battle.play --report " + (dir / "report.json").string(),
                      dir / "err"),
              0)
        << ReadFile(dir / "err");
    const auto report = nlohmann::json::parse(ReadFile(dir / "report.json"));
    // The battle was played with hero 1 and the map came back with the team kept.
    EXPECT_EQ(report["scene"], "SelectMap");
    EXPECT_NE(report["battle"]["outcome"], "none");
    const auto& gm = report["GameManager"];
    EXPECT_EQ(gm["levelHero"][0], 2);
    EXPECT_EQ(gm["levelStarHero"][0], 2);
    EXPECT_EQ(gm["soulStone"][0], 0);
    EXPECT_EQ(gm["allHeroBattle"], nlohmann::json::parse("[0, -1, -1, -1]"));
    EXPECT_EQ(report["ui"]["notices"].size(), 0u);
}

}  // namespace
