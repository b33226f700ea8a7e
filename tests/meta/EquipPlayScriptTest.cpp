// The equipment screens through the real program: a play script goes map, equipment panel, hero
// row, slot, bag, and the report shows the chosen item worn in that slot.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "EquipTestSupport.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "meta/equipment/EquipmentRules.h"
#include "state/SaveGameController.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Writes the prepared save (five stages passed so the equipment button is open, the tutorial
/// over, today's refresh done) with the lists as they stand, runs `script` and returns the report.
nlohmann::json RunScript(const std::string& name, const std::string& script) {
    const fs::path dir = fs::path(OAK_BUILD_DIR) / "test_equip_scratch" / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    GameManager::Tutorial = 10;
    GameManager::key_stage = 5;
    GameManager::_saveDay = 152;  // 1 June, the clock of the settings below
    GameManager::countStart = 1;
    Paths::SetDataDir((dir / "data").string());
    EXPECT_TRUE(Prefs::Open((dir / "data").string()));
    SaveGameController::SaveAllGame();
    Prefs::Close();
    std::ofstream(dir / "settings.json") << R"({"device": {"now": "2026-06-01T10:00:00Z"}})";

    const std::string cmd = std::string(OAK_GAME_BINARY) + " --headless --seed 3 --assets " + OAK_ASSET_DIR +
                            " --data-dir " + (dir / "data").string() + " --config " +
                            (dir / "settings.json").string() + " --input " + OAK_PLAY_SCRIPTS + "/" + script +
                            " --report " + (dir / "report.json").string() + " 2>" + (dir / "err").string();
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0) << Read(dir / "err");
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    return nlohmann::json::parse(Read(dir / "report.json"), nullptr, false);
}

void Fresh() {
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    equiptest::FirstRunLists();
}

TEST(EquipPlayScript, MapEquipmentHeroSlotBagWearsTheChosenItem) {
    // A band-2 item first in the bag, then a special item.
    Fresh();
    const int ring = equiptest::Own(20);
    const int special = equiptest::Own(6, 7);
    const auto report = RunScript("play_equip_wear", "equip-wear.play");
    ASSERT_FALSE(report.is_discarded());
    EXPECT_EQ(report["scene"], "SelectMap");
    const auto& bags = report["DataController"]["HeroesBag"];
    ASSERT_EQ(bags.size(), 11u);
    EXPECT_EQ(bags[0]["IDItem1"], special) << "the bag of slot 1 showed only the special item";
    for (const char* slot : {"IDItem2", "IDItem3", "IDItem4", "IDItem5", "IDItem6"})
        EXPECT_EQ(bags[0][slot], -1);
    const auto& items = report["DataController"]["ItemBags"];
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["ItemID"], ring);
    EXPECT_EQ(items[0]["isUse"], 0);
    EXPECT_EQ(items[1]["ItemID"], special);
    EXPECT_EQ(items[1]["isUse"], 1);
    EXPECT_EQ(report["ui"]["panels"], nlohmann::json::array({"SelectMap/4", "SelectMap/InfoEquipItem"}))
        << "the bag closed, the hero screen and the panel stay";
    EXPECT_TRUE(report["ui"]["notices"].empty());
}

TEST(EquipPlayScript, FiveSacrificesAndCoinsRaiseTheSpecialItemOneLevel) {
    // Five band-1 sacrifices of level 1 always raise a band-1 item of level 1.
    Fresh();
    GameManager::totalCoin = 50000;
    const int special = equiptest::Own(5);
    ASSERT_TRUE(EquipmentRules::Equip(0, 0, special));
    for (int i = 0; i < 5; ++i) equiptest::Own(3 + i);
    const auto report = RunScript("play_equip_upgrade", "equip-upgrade.play");
    ASSERT_FALSE(report.is_discarded());
    EXPECT_EQ(report["GameManager"]["totalCoin"], 0);
    EXPECT_TRUE(report["GameManager"]["idItemUpgrade"].empty());
    const auto& items = report["DataController"]["ItemBags"];
    ASSERT_EQ(items.size(), 1u) << "the five sacrifices are spent";
    EXPECT_EQ(items[0]["ItemID"], special);
    EXPECT_EQ(items[0]["LevelItem"], 2);
    EXPECT_EQ(items[0]["isUse"], 1);
    EXPECT_EQ(report["DataController"]["HeroesBag"][0]["IDItem1"], special);
    EXPECT_EQ(report["ui"]["panels"], nlohmann::json::array({"SelectMap/4", "SelectMap/InfoEquipItem"}));
    EXPECT_TRUE(report["ui"]["notices"].empty());
}

}  // namespace
