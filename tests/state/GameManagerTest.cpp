/*
 * Checks the game state that GameManager and DataController keep in static members: its reset
 * values, content tables, lookups, array restore and JSON report. Because that state is shared by
 * the whole process, the StoreTest fixture resets it before and after each of its tests. Those
 * tests write the static members directly and then read them back, through the lookups or the
 * report where these are the subject. The tests outside the fixture change nothing in the store,
 * though the table test reads a totem level from it.
 */
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "StateTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "state/StateReport.h"

namespace {

using json = nlohmann::json;

class StoreTest : public testing::Test {
protected:
    void SetUp() override { ResetStore(); }
    void TearDown() override { ResetStore(); }
};

TEST_F(StoreTest, ResetGivesTheFreshInstallState) {
    // Spoils a scalar, array elements, a struct member and two lists, so the checks below fail if
    // the reset passes over one of these kinds of field.
    GameManager::totalCoin = 1;
    GameManager::levelHero[0] = 50;
    GameManager::levelSkilHero[3].y = 9;
    GameManager::idTotem = 2;
    GameManager::AtkHeroes[5] = 3;
    GameManager::idItemDrop.push_back(4);
    DataController::ItemBags.push_back(ItemController::Create(0, 1, 1, 0));
    ResetStore();

    EXPECT_EQ(GameManager::totalCoin, 5000);
    EXPECT_EQ(GameManager::totalDiamond, 200);
    EXPECT_EQ(GameManager::key_sound, 1);
    EXPECT_EQ(GameManager::levelCastle, 1);
    // Only hero 0 starts with a level; the star levels below start at 1 for all eleven.
    EXPECT_EQ(GameManager::levelHero, (std::array<int, 11>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GameManager::levelStarHero, (std::array<int, 11>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(GameManager::soulStone[0], 7);
    EXPECT_EQ(GameManager::soulStone[1], 0);
    EXPECT_EQ(GameManager::levelTotem, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(GameManager::allHeroBattle, (std::array<int, 4>{-1, -1, -1, -1}));
    for (const auto& s : GameManager::levelSkilHero) EXPECT_EQ(s, (LevelSkillHeroes{1, 1, 1, 1}));
    EXPECT_EQ(GameManager::idTotem, 6);
    EXPECT_EQ(GameManager::AtkHeroes[5], 0);
    EXPECT_TRUE(GameManager::idItemDrop.empty());
    EXPECT_TRUE(DataController::ItemBags.empty());
}

TEST(ContentTables, TalentAndTotemValuesFollowTheirLevels) {
    // Column 0 has to be 0 in every talent row, whatever the later columns hold.
    for (int t = 0; t < GameManager::kTalentCount; ++t) EXPECT_EQ(GameManager::InfoTalent[t][0], 0) << t;
    EXPECT_EQ(GameManager::InfoTalent[4], (std::array<int, 6>{0, 5000, 10000, 20000, 30000, 50000}));
    EXPECT_EQ(GameManager::InfoTalent[15][5], 50);
    // Totem levels count from 1 and columns from 0, hence the minus one: level 1 reads column 0,
    // which is 20. This test has no fixture, so it relies on levelTotem[0] having its default
    // value.
    EXPECT_EQ(GameManager::InfoTotem[0][GameManager::levelTotem[0] - 1], 20);
    EXPECT_EQ(GameManager::InfoTotem[3][4], 25);
    EXPECT_STREQ(GameManager::nameHr[1], "Dwarf");
    EXPECT_STREQ(GameManager::nameIconHr[10], "DrizkaHead");
    // The {0} is still in the table text, so it has to be filled in by whoever shows the
    // description.
    EXPECT_STREQ(GameManager::desWeapon[6], "Attack of Hero + {0} \n Cheat Animals");
    for (int t = 0; t < GameManager::kItemTypes; ++t)
        EXPECT_NE(std::string(GameManager::nameWeapon[t]), "") << t;
}

TEST_F(StoreTest, LookupsReturnTheFirstMatchOrNothing) {
    // Each list holds two records with the same search key and a different second value, so the
    // checks can tell the first match from the second.
    DataController::HeroesBag = {HeroesBag::Create(3, 1, -1, -1, -1, -1, -1),
                                 HeroesBag::Create(3, 2, -1, -1, -1, -1, -1)};
    DataController::ItemBags = {ItemController::Create(7, 1, 1, 0), ItemController::Create(7, 2, 1, 0)};
    // This lookup goes by type, not by id: both records have type 4, and the one with id 4 comes
    // first.
    DataController::Items = {ItemController::Create(4, 4, 1, 0), ItemController::Create(9, 4, 2, 0)};
    ASSERT_NE(DataController::GetListBagByIDHero(3), nullptr);
    EXPECT_EQ(DataController::GetListBagByIDHero(3)->IDItem1, 1);
    EXPECT_EQ(DataController::GetListItemBagByID(7)->TypeOfItem, 1);
    EXPECT_EQ(DataController::GetInfoItemByType(4)->ItemID, 4);
    // A key without a record gives nullptr, so the result must be checked before use.
    EXPECT_EQ(DataController::GetListBagByIDHero(0), nullptr);
    EXPECT_EQ(DataController::GetListItemBagByID(8), nullptr);
    EXPECT_EQ(DataController::GetInfoItemByType(34), nullptr);
}

TEST(Records, CreateAndConvertKeepTheValuesInOrder) {
    // The values run from 10 to 15, so slot s must hold 10 + s; two swapped arguments in Create
    // would show up here.
    const auto bag = HeroesBag::Create(2, 10, 11, 12, 13, 14, 15);
    for (int s = 0; s < HeroesBag::kSlotCount; ++s) EXPECT_EQ(bag.Slot(s), 10 + s);
    const auto item = ItemController::Create(5, 30, 2, 1);
    EXPECT_EQ(item.ItemID, 5);
    EXPECT_EQ(item.TypeOfItem, 30);
    EXPECT_EQ(item.LevelItem, 2);
    EXPECT_EQ(item.isUse, 1);
    const LevelSkillHero cloud{3, 4, 5, 1};
    // LevelSkillHero and LevelSkillHeroes are two types. Despite its name, ConvertToVector4 on the
    // first supplies a LevelSkillHeroes here; on the second it gives the Vector4.
    const LevelSkillHeroes levels = cloud.ConvertToVector4();
    EXPECT_EQ(levels, (LevelSkillHeroes{3, 4, 5, 1}));
    EXPECT_EQ(levels.ConvertToVector4(), (Vector4{3, 4, 5, 1}));
}

TEST_F(StoreTest, RestoredArraysKeepTheirLengthWithTheStoredPrefix) {
    // The entry found by name refers to the live array, so restoring through it changes
    // GameManager::levelStarHero itself.
    const auto* stars = GameManager::FindIntArray("levelStarHero");
    ASSERT_NE(stars, nullptr);
    LogCapture log;
    const int two[] = {4, 5};
    // Two stored values for eleven places: the first two are replaced and the other nine keep
    // their 1.
    GameManager::RestoreIntArray(*stars, two);
    EXPECT_EQ(GameManager::levelStarHero, (std::array<int, 11>{4, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // Twenty values for four places: the first four are taken and the rest dropped.
    std::vector<int> long_(20, 3);
    GameManager::RestoreIntArray(*GameManager::FindIntArray("allHeroBattle"), long_);
    EXPECT_EQ(GameManager::allHeroBattle, (std::array<int, 4>{3, 3, 3, 3}));
    // One line for the array that was too short and one for the one that was too long.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(GameManager::FindIntArray("nothing"), nullptr);
}

TEST_F(StoreTest, ReportNamesEveryFieldAndTheListRecords) {
    GameObject* alive = GameObject::Create("Enemy/3");
    GameObject* gone = GameObject::Create("Enemy/7");
    GameManager::AllEnemy = {Ref<GameObject>(alive), Ref<GameObject>(gone)};
    // One frame is run after Destroy and before the report; the Ref left in AllEnemy must then
    // come out as null and still hold its place in the list.
    Destroy(gone);
    Engine::RunFrame(1.0 / 60);
    GameManager::levelSkilHero[2] = {2, 3, 4, 1};
    DataController::ItemBags = {ItemController::Create(0, 12, 2, 1)};
    GameManager::AtkHeroes[1] = 1.5f;

    const json doc = json::parse(StateReport::ToJson());
    const json& gm = doc["GameManager"];
    // Walks the tables of saved fields, so an entry added there is checked without touching this
    // test. The names in the list further down are kept by hand.
    for (const auto& f : GameManager::SavedInts()) EXPECT_TRUE(gm.contains(f.name)) << f.name;
    for (const auto& f : GameManager::SavedIntArrays())
        EXPECT_EQ(gm[f.name].size(), f.values.size()) << f.name;
    for (const char* name : {"stage",
                             "coinInStage",
                             "diamondInStage",
                             "idTotem",
                             "BonusGift",
                             "TutorialNoSave",
                             "countBonusSignIn",
                             "SoulDrop",
                             "idItemUpgrade",
                             "idItemDrop",
                             "isMSGamePlay",
                             "isStop",
                             "isDragon",
                             "DefCastle",
                             "AtkCastle",
                             "HPCastle",
                             "DodgeCastle",
                             "RepelCastle",
                             "CritHeroes",
                             "DesArmorHeroes",
                             "ArmorPenetrationHeroes"})
        EXPECT_TRUE(gm.contains(name)) << name;
    // The JSON library compares numbers by value, so 2 and 2.0 would both pass.
    EXPECT_EQ(gm["levelSkilHero"][2], json::parse(R"({"x":2.0,"y":3.0,"z":4.0,"w":1.0})"));
    EXPECT_EQ(gm["AllEnemy"], json::parse(R"(["Enemy/3", null])"));
    EXPECT_EQ(gm["AtkHeroes"][1], 1.5);
    EXPECT_EQ(doc["DataController"]["ItemBags"][0],
              json::parse(R"({"ItemID":0,"TypeOfItem":12,"LevelItem":2,"isUse":1})"));
    EXPECT_TRUE(doc["DataController"]["HeroesBag"].is_array());
    EXPECT_TRUE(doc["DataController"]["Items"].is_array());
    // The fixture resets only the store, so the test that ran the engine resets it itself.
    Engine::Reset();
}

}  // namespace
