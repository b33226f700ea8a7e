/*
 * Checks the JSON record that UserSaveData builds from the GameManager and DataController statics,
 * and what Restore puts back from one. The round-trip tests set values, build a record, reset the
 * statics and restore, so a value that reappears must have travelled in the record. The rejection
 * test damages a good record in one place at a time and expects an error and unchanged coins.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "state/CalendarDay.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/UserSaveData.h"

namespace {
// The statics outlive a test, so TearDown runs the same reset again and leaves defaults for
// whichever test comes next.
class UserSaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::ResetToDefaults();
        DataController::ResetToDefaults();
    }
    void TearDown() override { SetUp(); }
};

// Uses ordered_json because it keeps the members in the order of the text; plain nlohmann::json
// sorts them by name, which would hide a wrong order.
std::vector<std::string> Keys(const std::string& json) {
    std::vector<std::string> keys;
    const auto parsed = nlohmann::ordered_json::parse(json);
    for (const auto& item : parsed.items()) keys.push_back(item.key());
    return keys;
}
}  // namespace

TEST_F(UserSaveDataTest, MembersInRecordOrderCompact) {
    GameManager::countResetDragon = 3;
    // rate is set here but is missing from the expected names below, so a record that carried it
    // would fail the comparison.
    GameManager::rate = 1;
    DataController::HeroesBag.push_back(HeroesBag::Create(0, 5, -1, -1, -1, -1, -1));
    const std::string json = UserSaveData::Build();
    EXPECT_EQ(json.find(' '), std::string::npos);
    EXPECT_EQ(json.find('\n'), std::string::npos);
    const std::vector<std::string> expected{
        "Tutorial",        "countStart",    "key_sound",      "key_stage",         "key_stageDragon",
        "totalCoin",       "totalDiamond",  "totalStars",     "levelCastle",       "countListItem",
        "_saveDay",        "countGolbin",   "countDragon",    "levelHero",         "levelStarHero",
        "levelTalent",     "levelTotem",    "soulStone",      "allHeroBattle",     "receive",
        "progressMission", "BonusSignIn",   "MonthCardBonus", "countDayMonthCard", "key_Pack",
        "key_star",        "levelSkilHero", "heroesBag",      "ItemBags",          "Items",
        "_saveDate",       "MonthCardDate", "countDateMonthCard"};
    EXPECT_EQ(Keys(json), expected);
    // Order no longer matters here, so the plain parser will do. The record's names differ from
    // the fields: countResetDragon is written as countDragon, and the second argument of
    // HeroesBag::Create comes out as IDItem1.
    const auto parsed = nlohmann::json::parse(json);
    EXPECT_EQ(parsed["countDragon"], 3);
    EXPECT_EQ(parsed["heroesBag"][0]["IDItem1"], 5);
    EXPECT_EQ(parsed["levelSkilHero"][0]["x"], 1.0);
}

TEST_F(UserSaveDataTest, RestoreReplacesTheDeviceProgress) {
    // The server's copy: 9000 coins, two heroes, an item worn, skills raised.
    GameManager::totalCoin = 9000;
    GameManager::levelHero[1] = 12;
    GameManager::levelSkilHero[1] = LevelSkillHeroes(4, 2, 1, 1);
    GameManager::countResetDragon = 2;
    DataController::ItemBags.push_back(ItemController::Create(0, 17, 3, 1));
    DataController::HeroesBag.push_back(HeroesBag::Create(1, 0, -1, -1, -1, -1, -1));
    const std::string server = UserSaveData::Build();

    // Back to defaults, so that 9000 coins can come only from the record. rate is set after the
    // reset, to a value that Restore must leave alone.
    GameManager::ResetToDefaults();
    DataController::ResetToDefaults();
    GameManager::rate = 1;
    // Guards the test itself: if the default were also 9000, the coin check after the restore
    // would prove nothing.
    ASSERT_EQ(GameManager::totalCoin, 5000);
    std::string error;
    ASSERT_TRUE(UserSaveData::Restore(server, error)) << error;
    EXPECT_EQ(GameManager::totalCoin, 9000);
    EXPECT_EQ(GameManager::levelHero[1], 12);
    EXPECT_EQ(GameManager::levelSkilHero[1], LevelSkillHeroes(4, 2, 1, 1));
    EXPECT_EQ(GameManager::countResetDragon, 2);
    EXPECT_EQ(GameManager::rate, 1) << "rate is not part of the record";
    // Stops the test on a wrong size, since the next line reads element 0.
    ASSERT_EQ(DataController::ItemBags.size(), 1u);
    EXPECT_EQ(DataController::ItemBags[0], ItemController::Create(0, 17, 3, 1));
    EXPECT_EQ(DataController::HeroesBag[0].IDItem1, 0);
}

TEST_F(UserSaveDataTest, DayNumbersTravelAndOlderRecordsRestoreWithout) {
    // 9 February 2026 (day 40), 12 January 2026 (day 12) and 8 February 2026 (day 39).
    GameManager::_saveDay = 40;
    // Day numbers count from 1 January 1970. 1 January 2026 is 20454, so day 40 of that year is
    // 20454 + 39 = 20493. The pairs below follow the same sum: day 12 gives 20465 and day 39 gives
    // 20492, while 0 in the second place stays 0 through the restore.
    GameManager::_saveDate = 20493;
    GameManager::MonthCardBonus = {12, 0};
    GameManager::MonthCardDate = {20465, 0};
    GameManager::countDayMonthCard = {39, 0};
    GameManager::countDateMonthCard = {20492, 0};
    auto record = nlohmann::ordered_json::parse(UserSaveData::Build());
    // A member this game does not know (a newer game's) is ignored, as older games ignore ours.
    record["memberOfANewerGame"] = {{"x", 1}};
    GameManager::ResetToDefaults();
    std::string error;
    ASSERT_TRUE(UserSaveData::Restore(record.dump(), error)) << error;
    EXPECT_EQ(GameManager::_saveDate, 20493);
    EXPECT_EQ(GameManager::MonthCardDate, (std::array<int, 2>{20465, 0}));
    EXPECT_EQ(GameManager::countDateMonthCard, (std::array<int, 2>{20492, 0}));

    // A record of an older game has no day numbers (a malformed member counts as absent): they
    // are read from the days of the year as the latest such days not after today.
    record.erase("_saveDate");
    record["MonthCardDate"] = "soon";
    ASSERT_TRUE(UserSaveData::Restore(record.dump(), error)) << error;
    // The expected days are worked out from the device clock, so the test holds in any year. If
    // today were 20 January 2027, day 40 would still lie ahead and mean 9 February 2026, while day
    // 12 would mean 12 January 2027.
    const LocalDateTime now = Services::Device().Now();
    const int today = CalendarDay::FromDate(now.year, now.month, now.day);
    EXPECT_EQ(GameManager::_saveDay, 40);
    EXPECT_EQ(GameManager::_saveDate, CalendarDay::LatestWithDayOfYear(40, today));
    EXPECT_EQ(GameManager::MonthCardDate[0], CalendarDay::LatestWithDayOfYear(12, today));
    // This member was left in the record, so its stored numbers are used as they are and not
    // worked out from countDayMonthCard.
    EXPECT_EQ(GameManager::countDateMonthCard, (std::array<int, 2>{20492, 0}));
}

TEST_F(UserSaveDataTest, BadRecordsRestoreNothing) {
    GameManager::totalCoin = 9000;
    // The good record holds 9000 coins while the state is put back to 5000. A Restore that copied
    // the coins before it met the bad member would therefore show 9000 in the last check.
    auto good = nlohmann::ordered_json::parse(UserSaveData::Build());
    GameManager::ResetToDefaults();
    GameManager::totalCoin = 5000;

    auto without = good;
    // Items is required, unlike _saveDate, whose absence the previous test accepts.
    without.erase("Items");
    auto shortStars = good;
    // Removes the first element, leaving the array one short.
    shortStars["key_star"].erase(0);
    auto textCoin = good;
    textCoin["totalCoin"] = "9000";
    auto badSkill = good;
    badSkill["levelSkilHero"][3].erase("z");
    auto hugeSkill = good;  // past float's range: it would become infinite, then null when written
    hugeSkill["levelSkilHero"][2]["x"] = 1e39;
    auto unknownType = good;
    // The item is well formed except for its type number, so the rejection must come from checking
    // the value, not the shape.
    unknownType["ItemBags"] =
        nlohmann::ordered_json::parse(R"([{"ItemID":0,"TypeOfItem":99,"LevelItem":1,"isUse":0}])");
    // The first three fail before any member is looked at: a bare number is valid JSON but no
    // object, the second is not JSON, and the third is cut off.
    for (const std::string& bad :
         {std::string("0"), std::string("<html>oops</html>"), std::string("{"), without.dump(),
          shortStars.dump(), textCoin.dump(), badSkill.dump(), hugeSkill.dump(), unknownType.dump()}) {
        // Fresh for each record, so a message left by the one before cannot satisfy the check for
        // an error.
        std::string error;
        EXPECT_FALSE(UserSaveData::Restore(bad, error)) << bad.substr(0, 40);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(GameManager::totalCoin, 5000) << "a rejected record must change nothing";
    }
}
