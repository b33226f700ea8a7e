// From a fresh install to the second stage: the real program plays a script that taps the
// player's way through the menu, the map, the team panel and a battle, then comes home.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Prefs.h"
#include "support/SavedGameRun.h"

namespace {

bool Has(const nlohmann::json& list, const std::string& name) {
    for (const auto& n : list)
        if (n == name) return true;
    return false;
}

}  // namespace

TEST(MapPlayScriptTest, FreshInstallPlaysStageOneAndComesBackToStageTwo) {
    const auto dir = testkit::FreshRunFolder("test_meta_scratch", "MapPlayScript");
    const auto data = dir / "data";
    const auto r = testkit::RunForReport(dir, testkit::ScriptArg("map_first_stage.play"));
    ASSERT_TRUE(r.is_object());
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
