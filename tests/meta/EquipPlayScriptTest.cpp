// The equipment screens through the real program: a play script goes map, equipment panel, hero
// row, slot, bag, and the report shows the chosen item worn in that slot.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "EquipTestSupport.h"
#include "meta/equipment/EquipmentRules.h"
#include "state/Progress.h"
#include "support/SavedGameRun.h"

namespace {

/// Writes the prepared save (five stages passed so the equipment button is open, the tutorial
/// over, today's refresh done) with the lists as they stand, runs `script` and returns the report.
nlohmann::json RunScript(const std::string& name, const std::string& script) {
    const auto dir = testkit::FreshRunFolder("test_equip_scratch", name);
    GameManager::Tutorial = 10;
    GameManager::key_stage = 5;
    GameManager::_saveDay = testkit::kRunDay;
    GameManager::countStart = 1;
    testkit::SaveForRun(dir);
    auto report = testkit::PlaySaved(dir, script);
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    return report;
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
    ASSERT_TRUE(report.is_object());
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
    ASSERT_TRUE(EquipmentRules::Equip(Progress::Live(), 0, 0, special));
    for (int i = 0; i < 5; ++i) equiptest::Own(3 + i);
    const auto report = RunScript("play_equip_upgrade", "equip-upgrade.play");
    ASSERT_TRUE(report.is_object());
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
