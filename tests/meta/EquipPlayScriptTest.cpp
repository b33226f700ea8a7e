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
#include "state/SaveGameController.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(EquipPlayScript, MapEquipmentHeroSlotBagWearsTheChosenItem) {
    const fs::path dir = fs::path(OAK_BUILD_DIR) / "test_equip_scratch" / "play_equip_wear";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");

    // A prepared save: five stages passed (the equipment button is open), the tutorial over,
    // today's refresh done; a band-2 item first in the bag, then a special item.
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    GameManager::Tutorial = 10;
    GameManager::key_stage = 5;
    GameManager::_saveDay = 152;  // 1 June, the clock of the settings below
    GameManager::countStart = 1;
    equiptest::FirstRunLists();
    const int ring = equiptest::Own(20);
    const int special = equiptest::Own(6, 7);
    Paths::SetDataDir((dir / "data").string());
    ASSERT_TRUE(Prefs::Open((dir / "data").string()));
    SaveGameController::SaveAllGame();
    Prefs::Close();
    std::ofstream(dir / "settings.json") << R"({"device": {"now": "2026-06-01T10:00:00Z"}})";

    const std::string cmd = std::string(OAK_GAME_BINARY) + " --headless --seed 3 --assets " + OAK_ASSET_DIR +
                            " --data-dir " + (dir / "data").string() + " --config " +
                            (dir / "settings.json").string() + " --input " + OAK_PLAY_SCRIPTS +
                            "/equip-wear.play --report " + (dir / "report.json").string() + " 2>" +
                            (dir / "err").string();
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0) << Read(dir / "err");

    const auto report = nlohmann::json::parse(Read(dir / "report.json"));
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
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
}

}  // namespace
