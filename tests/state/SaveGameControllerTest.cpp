/*
 * Tests the path of the player's progress between the static game state and the preference file.
 * The usual pattern is to fill or damage the state or the stored rows, save, restart so that
 * memory cannot hide what is missing on disk, load, and compare, often through the JSON report of
 * StateReport. A load also writes defaults, takes over values from an older store, puts unreadable
 * values aside under a key ending in .unreadable, and repairs lists and ranges. The last tests
 * drive saves through app events and read the file with a separate SQLite connection.
 */
#include "state/SaveGameController.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "StateTestSupport.h"
#include "engine/core/AppEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Base64.h"
#include "state/CalendarDay.h"
#include "state/LegacySaveStore.h"
#include "state/SaveFormat.h"
#include "state/StateReport.h"
#include "state/UserSaveData.h"

namespace {

using json = nlohmann::json;

// Fills every saved field with a value unlike its default (inside the bounds a load keeps).
void FillEverySavedField() {
    // The counter gives neighbouring fields different values, so two swapped keys would show in a
    // comparison. Ints start at 1011. Array elements fall between -400 and 500, and since 37 and
    // 901 share no factor, they repeat only after 901 elements.
    int n = 11;
    for (const auto& f : GameManager::SavedInts()) *f.value = 1000 + n++;
    for (const auto& f : GameManager::SavedIntArrays())
        for (int& v : f.values) v = (n++ * 37) % 901 - 400;
    // Fields with a limited range are set again from here on. This has to come after the loops
    // above, which would otherwise overwrite them with values that a load changes.
    GameManager::key_stage = 57;
    GameManager::key_stageDragon = 33;
    GameManager::levelCastle = 42;
    for (int h = 0; h < GameManager::kHeroCount; ++h) {
        GameManager::levelHero[h] = 10 + h;
        GameManager::levelStarHero[h] = 1 + (h + 1) % 5;
    }
    // Talent levels run from 0 to 5, totem levels from 2 to 5 and stage stars from 0 to 3.
    for (int t = 0; t < GameManager::kTalentCount; ++t) GameManager::levelTalent[t] = (t + 1) % 6;
    for (int t = 0; t < GameManager::kTotemCount; ++t) GameManager::levelTotem[t] = 2 + t % 4;
    for (int s = 0; s < GameManager::kNormalStages; ++s) GameManager::key_star[s] = (s + 1) % 4;
    // Three different heroes, all unlocked by the levels set above, and one empty place (-1). A
    // load would clear a hero that is locked or listed twice.
    GameManager::allHeroBattle = {3, 0, -1, 7};
    // Days of the year with their day numbers (in 2025 and 2026), as the rules write them.
    GameManager::_saveDay = 40;
    GameManager::_saveDate = CalendarDay::FromDate(2026, 2, 9);
    GameManager::MonthCardBonus = {360, 20};
    // 26 December 2025 is day 360 and 20 January 2026 is day 20, the two numbers in
    // MonthCardBonus. The 25 January below is 30 days after the first: 5 days to the end of the
    // year, then 25.
    GameManager::MonthCardDate = {CalendarDay::FromDate(2025, 12, 26), CalendarDay::FromDate(2026, 1, 20)};
    GameManager::countDayMonthCard = {25, 0};
    GameManager::countDateMonthCard = {CalendarDay::FromDate(2026, 1, 25), 0};
    for (size_t h = 0; h < GameManager::levelSkilHero.size(); ++h)
        GameManager::levelSkilHero[h] = {2.0f + h, 3.5f + h, 4.25f + h, 1.0f};
    // The lists are appended to, so they must be empty when this is called. The fixed indexes 2
    // and 7 below rely on that too.
    for (int t = 0; t < GameManager::kItemTypes; ++t)
        DataController::Items.push_back(ItemController::Create(t, t, 1, 0));
    // The ids 0, 1 and 5 leave a gap, so an id cannot pass for a position. The two items marked
    // isUse are the ones worn below: 0 in the bag of hero 2 and 5 in that of hero 7.
    DataController::ItemBags = {ItemController::Create(0, 17, 3, 1), ItemController::Create(1, 4, 1, 0),
                                ItemController::Create(5, 33, 12, 1)};
    for (int h = 0; h < GameManager::kHeroCount; ++h)
        DataController::HeroesBag.push_back(HeroesBag::Create(h, -1, -1, -1, -1, -1, -1));
    DataController::HeroesBag[2].IDItem3 = 0;
    DataController::HeroesBag[7].IDItem6 = 5;
    LoginState::myFile = "user-4711";
}

// The value of one row of the prefs file, read past the store (what is really on disk).
std::optional<std::string> OnDisk(const std::string& dir, const std::string& key) {
    // Uses its own read-only connection, so it sees only what has been committed to the file. A
    // missing file, table or row gives nullopt. Integers come back as text, so 5000 reads as
    // "5000".
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    if (sqlite3_open_v2((dir + "/prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        // The text belongs to the statement, so it is copied into out before this call. The close
        // below runs after a failed open as well, because SQLite may still have handed out a
        // handle that must be released.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

class SaveGameControllerTest : public DataDirTest {};

TEST_F(SaveGameControllerTest, FreshInstallWritesEveryKeyWithItsDefault) {
    Load();

    EXPECT_EQ(GameManager::totalCoin, 5000);
    EXPECT_EQ(GameManager::totalDiamond, 200);
    EXPECT_EQ(GameManager::levelCastle, 1);
    EXPECT_EQ(GameManager::levelHero[0], 1);
    EXPECT_EQ(GameManager::levelHero[1], 0);
    EXPECT_EQ(GameManager::levelStarHero[0], 1);
    EXPECT_EQ(GameManager::soulStone[0], 7);
    EXPECT_EQ(GameManager::allHeroBattle, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(GameManager::idTotem, 6);
    for (const auto& s : GameManager::levelSkilHero) EXPECT_EQ(s, (LevelSkillHeroes{1, 1, 1, 1}));
    EXPECT_TRUE(DataController::ItemBags.empty());

    Restart();  // what reached the file, not just memory
    for (const auto& f : GameManager::SavedInts()) {
        ASSERT_TRUE(Prefs::HasKey(f.name)) << f.name;
        // The fallback -12345 tells a row that cannot be read from one that holds a default of 0.
        EXPECT_EQ(Prefs::GetInt(f.name, -12345), f.defaultValue) << f.name;
    }
    for (const auto& f : GameManager::SavedIntArrays()) {
        ASSERT_TRUE(Prefs::HasKey(f.name)) << f.name;
        EXPECT_EQ(Prefs::GetString(f.name), SaveFormat::EncodeIntArray(f.defaults)) << f.name;
    }
    EXPECT_EQ(Prefs::GetInt("totalCoin"), 5000);
    EXPECT_EQ(Prefs::GetString("allHeroBattle"), "Af////////////////////8=");
    // A first load does not write these two. A save adds them, as SavedTextsUseTheStoredFormats
    // shows.
    EXPECT_FALSE(Prefs::HasKey("levelSkilHero"));
    EXPECT_FALSE(Prefs::HasKey("_myFile"));
    for (const char* key : {"Items", "ItemBags", "HeroesBag"}) {
        const json doc = json::parse(Prefs::GetString(key));
        EXPECT_EQ(doc, json::parse(R"({"Items": []})")) << key;
    }
}

TEST_F(SaveGameControllerTest, SaveThenLoadRestoresEverySavedFieldAndNoRunTimeField) {
    FillEverySavedField();
    // Taken before the run-time fields change, so it describes the state that the restart and load
    // should rebuild.
    const std::string saved = StateReport::ToJson();
    GameManager::stage = 57;
    GameManager::isDragon = true;
    GameManager::idTotem = 2;
    GameManager::coinInStage = 900;
    GameManager::HPCastle = 12.5f;
    GameManager::idItemDrop = {3, 4};
    ASSERT_TRUE(SaveGameController::SaveAllGame());

    Restart();
    Load();
    EXPECT_EQ(StateReport::ToJson(), saved);
    EXPECT_EQ(LoginState::myFile, "user-4711");
    EXPECT_EQ(GameManager::stage, 0);
    EXPECT_EQ(GameManager::idTotem, 6);
}

TEST_F(SaveGameControllerTest, SavedTextsUseTheStoredFormats) {
    Load();
    for (int h = 0; h < GameManager::kHeroCount; ++h)
        DataController::HeroesBag.push_back(HeroesBag::Create(h, -1, -1, -1, -1, -1, -1));
    ASSERT_TRUE(SaveGameController::SaveAllGame());

    EXPECT_EQ(Prefs::GetString("key_Pack"), "AQAAAAAAAAAA");
    EXPECT_EQ(Prefs::GetString("_myFile", "absent"), "");
    const std::string bags = Prefs::GetString("HeroesBag");
    EXPECT_NE(bags.find("\n    \"Items\": [\n"), std::string::npos) << bags;  // pretty-printed
    const json doc = json::parse(bags);
    ASSERT_EQ(doc["Items"].size(), 11u);
    EXPECT_EQ(doc["Items"][0], json::parse(R"({"BagID":0,"IDItem1":-1,"IDItem2":-1,"IDItem3":-1,
                                                "IDItem4":-1,"IDItem5":-1,"IDItem6":-1})"));
    EXPECT_NE(Prefs::GetString("levelSkilHero").find("\"w\": 1.0"), std::string::npos);
}

TEST_F(SaveGameControllerTest, FailedSaveLeavesThePreviousSaveWholeAndIsRetried) {
    Load();
    FillEverySavedField();
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    const std::string before = StateReport::ToJson();

    GameManager::totalCoin = 1;
    GameManager::levelHero.fill(9);
    GameManager::key_star.fill(3);
    DataController::ItemBags.push_back(ItemController::Create(6, 2, 1, 0));
    {
        LogCapture log;
        // The four keys are totalCoin, levelHero, key_star and ItemBags. Failing halfway checks
        // that a save is all or nothing: a file with two new keys and two old ones would not match
        // the report in before.
        Prefs::SimulateWriteFailure(2);  // two of the four changed keys are written, then it fails
        EXPECT_FALSE(SaveGameController::SaveAllGame());
        EXPECT_EQ(log.lines.size(), 1u);
    }

    // The file still holds the whole previous save.
    Restart();
    Load();
    EXPECT_EQ(StateReport::ToJson(), before);

    // A failure keeps the changes pending: the next save writes them all.
    GameManager::totalCoin = 1;
    // Fails at the first write, and for one save: the next call succeeds without the failure being
    // switched off. If the failed save had marked totalCoin as stored, the second would skip it
    // and the restart would bring back the old amount.
    Prefs::SimulateWriteFailure(0);
    EXPECT_FALSE(SaveGameController::SaveAllGame());
    EXPECT_TRUE(SaveGameController::SaveAllGame());
    Restart();
    Load();
    EXPECT_EQ(GameManager::totalCoin, 1);
}

TEST_F(SaveGameControllerTest, UnreadableStoredValuesLogTheirKeyAndKeepTheDefault) {
    // Six bytes are a tag and five more, which is not a multiple of four. The five bytes of
    // boolTag have a valid length, so there only the tag is wrong.
    const std::vector<uint8_t> sixBytes{1, 9, 0, 0, 0, 1};
    const std::vector<uint8_t> boolTag{2, 1, 0, 0, 0};
    Prefs::SetString("levelHero", Base64::Encode(sixBytes));
    Prefs::SetString("allHeroBattle", Base64::Encode(boolTag));
    Prefs::SetString("levelTotem", "%%%");
    Prefs::SetString("ItemBags", "{\"Items\": [ {\"ItemID\": 0, ");  // cut off mid-write
    Prefs::SetString("levelSkilHero", "null");
    Prefs::SetString("totalCoin", "lots");
    ASSERT_TRUE(Prefs::Save());

    LogCapture log;
    Load();
    EXPECT_TRUE(log.Has("Corrupt preference file for levelHero"));
    EXPECT_TRUE(log.Has("allHeroBattle is not a Int32 array"));
    EXPECT_TRUE(log.Has("Corrupt preference file for levelTotem"));
    EXPECT_TRUE(log.Has("ItemBags"));
    EXPECT_TRUE(log.Has("levelSkilHero"));
    EXPECT_TRUE(log.Has("totalCoin"));
    // One line for each of the six bad keys, and none for the keys that are simply missing.
    EXPECT_EQ(log.lines.size(), 6u);

    EXPECT_EQ(GameManager::levelHero[0], 1);
    EXPECT_EQ(GameManager::levelHero[10], 0);
    EXPECT_EQ(GameManager::allHeroBattle[3], -1);
    EXPECT_EQ(GameManager::levelTotem, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(DataController::ItemBags.empty());
    EXPECT_EQ(GameManager::levelSkilHero[4], (LevelSkillHeroes{1, 1, 1, 1}));
    EXPECT_EQ(GameManager::totalCoin, 5000);

    // The unreadable text survives the next save under its own key.
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    Restart();
    EXPECT_EQ(Prefs::GetString("ItemBags.unreadable"), "{\"Items\": [ {\"ItemID\": 0, ");
    EXPECT_EQ(Prefs::GetString("totalCoin.unreadable"), "lots");
    EXPECT_EQ(Prefs::GetInt("totalCoin"), 5000);
    EXPECT_EQ(Prefs::GetString("levelHero"),
              SaveFormat::EncodeIntArray(GameManager::FindIntArray("levelHero")->defaults));
}

TEST_F(SaveGameControllerTest, ShortStoredArraysKeepTheirDefaultLengthEverywhere) {
    // Stored arrays are laid over the defaults by index. Three talents fill 0 to 2 and leave 3 to
    // 15 at 0, one star value leaves the other heroes at 1, and of the twelve soul stones the
    // twelfth is dropped because the array has 11 places.
    const int three[] = {5, 4, 3};
    const int twelve[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Prefs::SetString("key_star", "AQ==");  // empty
    Prefs::SetString("levelTalent", SaveFormat::EncodeIntArray(three));
    Prefs::SetString("soulStone", SaveFormat::EncodeIntArray(twelve));
    Prefs::SetString("levelStarHero", SaveFormat::EncodeIntArray(std::span<const int>(three, 1)));
    const std::array<LevelSkillHeroes, 2> twoHeroes{LevelSkillHeroes{4, 5, 6, 1},
                                                    LevelSkillHeroes{7, 8, 9, 1}};
    Prefs::SetString("levelSkilHero", SaveFormat::SkillLevelsToJson(twoHeroes));
    ASSERT_TRUE(Prefs::Save());

    LogCapture log;
    Load();
    EXPECT_EQ(log.lines.size(), 5u);  // one line per short or long value
    EXPECT_TRUE(log.Has("key_star"));

    EXPECT_EQ(GameManager::key_star, (std::array<int, 120>{}));
    EXPECT_EQ(GameManager::levelTalent[0], 5);
    EXPECT_EQ(GameManager::levelTalent[2], 3);
    EXPECT_EQ(GameManager::levelTalent[3], 0);
    EXPECT_EQ(GameManager::levelTalent[15], 0);
    EXPECT_EQ(GameManager::soulStone[10], 11);
    EXPECT_EQ(GameManager::levelStarHero[0], 5);
    EXPECT_EQ(GameManager::levelStarHero[10], 1);  // default star, not 0
    EXPECT_EQ(GameManager::levelSkilHero[1], (LevelSkillHeroes{7, 8, 9, 1}));
    EXPECT_EQ(GameManager::levelSkilHero[10], (LevelSkillHeroes{1, 1, 1, 1}));

    // Everything that walks the arrays by their documented ranges stays inside them.
    int sum = 0;
    for (int s = 0; s < GameManager::kNormalStages; ++s) sum += GameManager::key_star[s];
    for (int h = 0; h < GameManager::kHeroCount; ++h)
        sum += GameManager::levelStarHero[h] + static_cast<int>(GameManager::levelSkilHero[h].z);
    // The talent level is itself an index here, so its value has to be in range as well as the
    // length of the array.
    for (int t = 0; t < GameManager::kTalentCount; ++t)
        sum += GameManager::InfoTalent[t][GameManager::levelTalent[t]];
    EXPECT_GT(sum, 0);
    EXPECT_FALSE(StateReport::ToJson().empty());

    // The next save stores full-length arrays.
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    EXPECT_EQ(SaveGameController::GetArrayInt({}, "key_star").size(), 120u);
    EXPECT_EQ(SaveGameController::GetArrayInt({}, "levelTalent").size(), 16u);
}

// Neither saving, even twice in a row, nor loading may work out the day numbers anew: 20 stays 20
// in memory and after the restart.
TEST_F(SaveGameControllerTest, MonthCardDaysAreKeptAsStored) {
    Load();
    GameManager::MonthCardBonus = {20, 0};
    GameManager::countDayMonthCard = {20, 0};
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    EXPECT_EQ(GameManager::MonthCardBonus[0], 20);
    EXPECT_EQ(GameManager::countDayMonthCard[0], 20);
    Restart();
    Load();
    EXPECT_EQ(GameManager::MonthCardBonus, (std::array<int, 2>{20, 0}));
    EXPECT_EQ(GameManager::countDayMonthCard, (std::array<int, 2>{20, 0}));
}

// Stands in for the older save store with plain maps that a test fills. A key that was not put in
// gives nullopt, meaning the older store has no such value, and equipment bags are never offered.
class FakeLegacy final : public LegacySaveStore {
public:
    std::map<std::string, int> ints;
    std::map<std::string, std::vector<int>> arrays;
    std::map<std::string, std::vector<ItemController>> items;
    std::optional<int> GetInt(const std::string& k) const override {
        auto it = ints.find(k);
        return it == ints.end() ? std::nullopt : std::optional<int>(it->second);
    }
    std::optional<std::vector<int>> GetIntArray(const std::string& k) const override {
        auto it = arrays.find(k);
        return it == arrays.end() ? std::nullopt : std::optional<std::vector<int>>(it->second);
    }
    std::optional<std::vector<ItemController>> GetItems(const std::string& tag) const override {
        auto it = items.find(tag);
        return it == items.end() ? std::nullopt : std::optional<std::vector<ItemController>>(it->second);
    }
    std::optional<std::vector<HeroesBag>> GetHeroesBags(const std::string&) const override {
        return std::nullopt;
    }
};

TEST_F(SaveGameControllerTest, OlderStoreIsTakenOverOnceThenThePreferencesWin) {
    auto legacy = std::make_unique<FakeLegacy>();
    legacy->ints["totalCoin"] = 777;
    legacy->arrays["levelHero"] = {3, 2};
    legacy->items["myfileKeldra.txt?tag=ItemBags"] = {ItemController::Create(0, 8, 2, 0)};
    SaveGameController::SetLegacyStore(std::move(legacy));
    Load();
    EXPECT_EQ(GameManager::totalCoin, 777);
    EXPECT_EQ(GameManager::levelHero[1], 2);
    EXPECT_EQ(GameManager::levelHero[2], 0);
    ASSERT_EQ(DataController::ItemBags.size(), 1u);
    // The load itself has copied the older value into the preferences, before any call to
    // SaveAllGame.
    EXPECT_EQ(Prefs::GetInt("totalCoin"), 777);
    ASSERT_TRUE(SaveGameController::SaveAllGame());

    Restart();
    auto changed = std::make_unique<FakeLegacy>();
    // A different amount shows which source was read: 999 would mean that the older store was
    // asked again although totalCoin is already in the preferences.
    changed->ints["totalCoin"] = 999;
    SaveGameController::SetLegacyStore(std::move(changed));
    Load();
    EXPECT_EQ(GameManager::totalCoin, 777);
    EXPECT_EQ(DataController::ItemBags.size(), 1u);
}

TEST_F(SaveGameControllerTest, DamagedEquipmentListsAreCompletedAfterTheFirstRun) {
    // A countStart of 1 marks the first run as done. Without it a load leaves both lists empty
    // instead of completing them.
    Prefs::SetInt("countStart", 1);
    Prefs::SetString("HeroesBag", R"({"Items":[{"BagID":0,"IDItem1":5,"IDItem2":-1,"IDItem3":-1,
                                               "IDItem4":-1,"IDItem5":-1,"IDItem6":-1}]})");
    ASSERT_TRUE(Prefs::Save());
    LogCapture log;
    Load();
    EXPECT_EQ(log.lines.size(), 1u);
    ASSERT_EQ(DataController::HeroesBag.size(), 11u);
    for (int h = 0; h < GameManager::kHeroCount; ++h)
        EXPECT_NE(DataController::GetListBagByIDHero(h), nullptr);
    for (int t = 0; t < GameManager::kItemTypes; ++t)
        EXPECT_NE(DataController::GetInfoItemByType(t), nullptr);
    EXPECT_EQ(DataController::HeroesBag[0].IDItem1, -1);  // item 5 is not owned
}

// A damaged save: lists emptied, two items sharing an id, slots naming items that do not exist,
// a team of heroes that do not exist or are locked or twice in it, values out of their bounds.
void Damage() {
    GameManager::countStart = 1;
    // Unlocks hero 3, so that one of the two 3s in the team below may stay.
    GameManager::levelHero[3] = 5;
    GameManager::allHeroBattle = {-7, 99, 3, 3};
    GameManager::levelCastle = -5;
    GameManager::levelTalent[2] = 9;
    GameManager::key_star[4] = 7;
    GameManager::levelSkilHero[6] = {80, 0, 2, 1};
    GameManager::countListItem = 2;
    // The third item repeats id 1 and is marked as worn, but the only bag names 0, 1 and 42. Once
    // the item has a new id no slot names it, so its isUse has to drop to 0.
    DataController::ItemBags = {ItemController::Create(0, 5, 1, 1), ItemController::Create(1, 6, 2, 0),
                                ItemController::Create(1, 7, 3, 1)};
    DataController::HeroesBag = {HeroesBag::Create(3, 0, 1, 42, -1, -1, -1)};
    DataController::Items.clear();
}

TEST_F(SaveGameControllerTest, ALocalLoadAndACloudRestoreRepairTheSameWay) {
    Load();
    Damage();
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    const std::string record = UserSaveData::Build();
    Restart();
    Load();
    const std::string local = StateReport::ToJson();

    ResetStore();
    std::string error;
    ASSERT_TRUE(UserSaveData::Restore(record, error)) << error;
    EXPECT_EQ(StateReport::ToJson(), local);

    // -7 and 99 name no hero and the second 3 is a repeat, so three places become -1. The first 3
    // keeps its place and is not moved to the front.
    EXPECT_EQ(GameManager::allHeroBattle, (std::array<int, 4>{-1, -1, 3, -1}));
    // Values out of range go to the nearest bound: the castle from -5 to 1, the talent from 9 to
    // 5, the stars from 7 to 3, and the skill levels 80 and 0 to 50 and 1.
    EXPECT_EQ(GameManager::levelCastle, 1);
    EXPECT_EQ(GameManager::levelTalent[2], 5);
    EXPECT_EQ(GameManager::key_star[4], 3);
    EXPECT_EQ(GameManager::levelSkilHero[6], (LevelSkillHeroes{50, 1, 2, 1}));
    ASSERT_EQ(DataController::HeroesBag.size(), 11u);
    EXPECT_EQ(DataController::Items.size(), 35u);
    ASSERT_EQ(DataController::ItemBags.size(), 3u);
    EXPECT_EQ(DataController::ItemBags[2].ItemID, 2) << "the second item with id 1 gets a new id";
    EXPECT_EQ(DataController::ItemBags[2].isUse, 0);
    EXPECT_EQ(GameManager::countListItem, 3);
    // The one stored bag stays first although it belongs to hero 3, and the missing bags are added
    // after it. A position in this list is therefore not a hero number; GetListBagByIDHero finds
    // the bag by hero. Item 42 does not exist, so its slot is emptied.
    EXPECT_EQ(DataController::HeroesBag[0], HeroesBag::Create(3, 0, 1, -1, -1, -1, -1));
}

TEST_F(SaveGameControllerTest, OneBadItemRecordLosesOnlyThatItem) {
    Prefs::SetInt("countStart", 1);
    // Only the LevelItem of the second record is wrong, a string where an int belongs. Bag 0 below
    // wears that very item, id 1.
    Prefs::SetString("ItemBags", R"({"Items":[{"ItemID":0,"TypeOfItem":5,"LevelItem":2,"isUse":1},
                                               {"ItemID":1,"TypeOfItem":6,"LevelItem":"two","isUse":1},
                                               {"ItemID":2,"TypeOfItem":7,"LevelItem":1,"isUse":0}]})");
    Prefs::SetString("HeroesBag", R"({"Items":[{"BagID":0,"IDItem1":0,"IDItem2":1,"IDItem3":-1,
                                               "IDItem4":-1,"IDItem5":-1,"IDItem6":-1}]})");
    ASSERT_TRUE(Prefs::Save());
    LogCapture log;
    Load();
    ASSERT_EQ(DataController::ItemBags.size(), 2u);
    EXPECT_EQ(DataController::ItemBags[0].LevelItem, 2);
    // Index 1 now holds id 2: the bad record is left out and the others keep their ids.
    EXPECT_EQ(DataController::ItemBags[1].ItemID, 2);
    EXPECT_TRUE(log.Has("ItemBags holds 1 records that cannot be read"));
    // The worn items stay worn, the unreadable one included: its slot is not emptied on the
    // strength of a list that did not read whole.
    EXPECT_EQ(DataController::GetListBagByIDHero(0)->IDItem1, 0);
    EXPECT_EQ(DataController::GetListBagByIDHero(0)->IDItem2, 1);
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    Restart();
    const json aside = json::parse(Prefs::GetString("ItemBags.unreadable"));
    ASSERT_EQ(aside["Items"].size(), 1u);
    EXPECT_EQ(aside["Items"][0]["LevelItem"], "two");
    EXPECT_EQ(json::parse(Prefs::GetString("ItemBags"))["Items"].size(), 2u);
}

TEST_F(SaveGameControllerTest, RowsOfTheWrongShapeAreCopiedAsideBeforeTheirKeyIsWritten) {
    Prefs::SetInt("levelHero", 1);  // makes the file; the rows below are written past the store
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir() + "/prefs.sqlite").c_str(), &db), SQLITE_OK);
    // The type column of each row promises something the value is not: text and 12.5 as an int,
    // 2^40, which is past the 32-bit range, and a number as a string.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "INSERT INTO prefs VALUES ('totalCoin','int','lots'), ('totalDiamond','int',12.5), "
                     "('countGolbin','int',1099511627776), ('levelSkilHero','string',7)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    Restart();
    {
        LogCapture log;
        Load();
        EXPECT_TRUE(log.Has("totalCoin"));
        EXPECT_TRUE(log.Has("countGolbin"));
    }
    EXPECT_EQ(GameManager::totalCoin, 5000);
    EXPECT_EQ(GameManager::totalDiamond, 200);
    EXPECT_EQ(GameManager::countGolbin, 0);
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    Restart();
    // The copies are kept as text whatever the row held, so 12.5 and 2^40 lose no digits.
    EXPECT_EQ(Prefs::GetString("totalCoin.unreadable"), "lots");
    EXPECT_EQ(Prefs::GetString("totalDiamond.unreadable"), "12.5");
    EXPECT_EQ(Prefs::GetString("countGolbin.unreadable"), "1099511627776");
    EXPECT_EQ(Prefs::GetString("levelSkilHero.unreadable"), "7");
    EXPECT_EQ(Prefs::GetInt("totalCoin"), 5000);
}

TEST_F(SaveGameControllerTest, ASkillLevelNoFloatCanHoldKeepsTheDefaultAndNeverBecomesNull) {
    Prefs::SetString("levelSkilHero",
                     R"({"Items":[{"x":3,"y":2,"z":1,"w":1},{"x":1e39,"y":4,"z":1,"w":1}]})");
    ASSERT_TRUE(Prefs::Save());
    Load();
    EXPECT_EQ(GameManager::levelSkilHero[0], (LevelSkillHeroes{3, 2, 1, 1}));
    // One bad number costs the hero the whole record: the readable y of 4 is put aside too, and
    // all four values are 1.
    EXPECT_EQ(GameManager::levelSkilHero[1], (LevelSkillHeroes{1, 1, 1, 1}));
    // The copy is there right after the load, before any save. The record is written out anew by
    // the JSON library, hence 1e+39 for the stored 1e39.
    EXPECT_NE(Prefs::GetString("levelSkilHero.unreadable").find("1e+39"), std::string::npos)
        << Prefs::GetString("levelSkilHero.unreadable");
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    EXPECT_EQ(Prefs::GetString("levelSkilHero").find("null"), std::string::npos);
    const std::string record = UserSaveData::Build();
    EXPECT_EQ(record.find("null"), std::string::npos);
    std::string error;
    EXPECT_TRUE(UserSaveData::Restore(record, error)) << error;
}

// countStart is not set here, unlike in the tests that expect 11 bags and 35 items. Before the
// first run a load must not fill the lists.
TEST_F(SaveGameControllerTest, BeforeTheFirstRunSetUpTheListsStayEmpty) {
    Load();
    EXPECT_TRUE(DataController::HeroesBag.empty());
    EXPECT_TRUE(DataController::Items.empty());
}

// Runs the controller among two scenes that build nothing. Each test starts in Menu, the scene in
// which going to the background does not save.
class LifecycleTest : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        SceneManager::Register("Menu", [] {});
        SceneManager::Register("SelectMap", [] {});
        SceneManager::LoadSceneImmediate("Menu");
    }
    void TearDown() override {
        // Takes things down in the reverse order of SetUp, the engine before the data directory.
        Engine::Reset();
        DataDirTest::TearDown();
    }
    std::string StoredCoins() { return OnDisk(dir(), "totalCoin").value_or("absent"); }
};

TEST_F(LifecycleTest, SavesOnBackgroundOutsideTheMenuAndOnQuit) {
    SaveGameController* ctrl = SaveGameController::InstallLifecycleSaves();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(SaveGameController::InstallLifecycleSaves(), ctrl);
    EXPECT_EQ(StoredCoins(), "5000");  // creation loaded (and wrote) the progress

    // Set after the install, because creating the controller loads the progress and would
    // overwrite an earlier change.
    GameManager::totalCoin = 4321;
    AppEvents::Emit(AppEvent::WillEnterBackground);
    EXPECT_EQ(StoredCoins(), "5000");  // not in the menu

    SceneManager::LoadSceneImmediate("SelectMap");  // the controller survives the load
    AppEvents::Emit(AppEvent::WillEnterBackground);
    EXPECT_EQ(StoredCoins(), "4321");

    GameManager::totalCoin = 99;
    // Coming back to the foreground does not save, although the coins in memory are now 99. The
    // quit that follows does.
    AppEvents::Emit(AppEvent::DidEnterForeground);
    EXPECT_EQ(StoredCoins(), "4321");
    AppEvents::Emit(AppEvent::Quit);
    EXPECT_EQ(StoredCoins(), "99");
}

TEST_F(LifecycleTest, QuitInTheMenuSaves) {
    SaveGameController::InstallLifecycleSaves();
    GameManager::totalDiamond = 250;
    // The scene is still Menu, where going to the background would leave the file as it was.
    AppEvents::Emit(AppEvent::Quit);
    EXPECT_EQ(OnDisk(dir(), "totalDiamond").value_or(""), "250");
}

}  // namespace
