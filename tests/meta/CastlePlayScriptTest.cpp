// The castle panel through the real program: a play script taps the map's castle button, the
// upgrade and the close, and the report shows the castle one level up and its price paid.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "data/ReadDataController.h"
#include "state/GameManager.h"
#include "support/SavedGameRun.h"

namespace {

namespace fs = std::filesystem;

/// Prepares a save in a scratch folder with `prepare`, plays `script` on it headless and
/// returns the report. The tutorial is over and today's refresh is done, so nothing opens by
/// itself over the map.
template <typename Prepare>
nlohmann::json Play(const std::string& name, const std::string& script, Prepare prepare) {
    return testkit::PlayPrepared("test_castle_scratch", name, script, [&] {
        GameManager::Tutorial = 10;
        prepare();
    });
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
