#include <array>
#include <optional>
#include <string>

#include "HeroTestSupport.h"
#include "battle/loading/EquipmentBonus.h"
#include "battle/loading/LoadingController.h"
#include "battle/loading/LoadingModule.h"
#include "data/TableRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using herotest::Fixture;

// A level row with a distinct value in every column, so each term shows where it came from.
EquipmentBase Row() {
    EquipmentBase r;
    r.StarLv = 3;
    r.addHp = 1000;
    r.attack = 100;
    r.defense = 40;
    r.armorpenetration = 3;
    r.avoid = 5;
    r.critrate = 7;
    r.attackspeed = 99;  // never used
    return r;
}

// The nine battle statistics, castle first, then those of one hero.
struct Stats {
    float def, hp, atk, dodge, repel, heroAtk, heroCrit, heroDesArmor, heroArp;
};

Stats Read(int hero) {
    return {GameManager::DefCastle,
            GameManager::HPCastle,
            GameManager::AtkCastle,
            GameManager::DodgeCastle,
            GameManager::RepelCastle,
            GameManager::AtkHeroes[hero],
            GameManager::CritHeroes[hero],
            GameManager::DesArmorHeroes[hero],
            GameManager::ArmorPenetrationHeroes[hero]};
}

void ExpectStats(const Stats& got, const Stats& want, const std::string& what) {
    EXPECT_FLOAT_EQ(got.def, want.def) << what << " DefCastle";
    EXPECT_FLOAT_EQ(got.hp, want.hp) << what << " HPCastle";
    EXPECT_FLOAT_EQ(got.atk, want.atk) << what << " AtkCastle";
    EXPECT_FLOAT_EQ(got.dodge, want.dodge) << what << " DodgeCastle";
    EXPECT_FLOAT_EQ(got.repel, want.repel) << what << " RepelCastle";
    EXPECT_FLOAT_EQ(got.heroAtk, want.heroAtk) << what << " AtkHeroes";
    EXPECT_FLOAT_EQ(got.heroCrit, want.heroCrit) << what << " CritHeroes";
    EXPECT_FLOAT_EQ(got.heroDesArmor, want.heroDesArmor) << what << " DesArmorHeroes";
    EXPECT_FLOAT_EQ(got.heroArp, want.heroArp) << what << " ArmorPenetrationHeroes";
}

class LoadingTest : public Fixture {};

TEST_F(LoadingTest, EveryEquipmentTypeAddsItsOwnBonuses) {
    // With the row above (HP 1000, ATK 100, DEF 40, ARP 3, AVD 5, CRT 7), per type:
    //                def        hp        atk      dodge   repel  heroAtk  crit  desArmor  arp
    const std::array<Stats, 35> want{{
        {33, 825, 0, 0, 0, 0, 0, 0, 0},        // 0   k 0.825
        {0, 0, 0, 0, 0, 115.5f, 0, 46.2f, 0},  // 1   k 1.155
        {0, 1650, 0, 0, 0, 165, 0, 0, 0},      // 2   k 1.65
        {0, 0, 0, 0, 0, 49.5f, 0, 0, 0},       // 3   k 0.495
        {0, 0, 0, 0, 0, 165, 0, 0, 0},         // 4
        {0, 0, 0, 0, 0, 247.5f, 0, 0, 0},      // 5   k 2.475
        {0, 0, 0, 0, 0, 165, 0, 0, 0},         // 6
        {66, 0, 0, 0, 0, 0, 0, 0, 0},          // 7
        {0, 0, 0, 0, 0, 165, 0, 0, 0},         // 8
        {0, 0, 82.5f, 0, 0, 82.5f, 0, 0, 0},   // 9   k 0.825
        {0, 0, 0, 0, 0, 82.5f, 0, 0, 2.475f},  // 10
        {0, 650, 65, 0, 0, 0, 0, 0, 0},        // 11  k 0.65
        {0, 0, 0, 0, 0, 65, 0, 26, 1.95f},     // 12
        {0, 650, 0, 3.25f, 0, 0, 0, 0, 0},     // 13
        {0, 1300, 0, 0, 0, 0, 0, 0, 0},        // 14  k 1.3
        {52, 0, 0, 0, 0, 0, 0, 0, 0},          // 15
        {0, 0, 0, 0, 0, 65, 4.55f, 0, 0},      // 16
        {52, 0, 0, 0, 0, 0, 0, 0, 0},          // 17
        {0, 0, 0, 0, 0, 65, 0, 0, 1.95f},      // 18
        {0, 0, 0, 0, 0, 100, 0, 0, 0},         // 19  k 1
        {0, 1000, 0, 0, 0, 0, 0, 0, 0},        // 20
        {0, 0, 0, 0, 3, 0, 0, 0, 0},           // 21  repel from armour penetration
        {0, 0, 0, 0, 0, 0, 0, 40, 0},          // 22
        {0, 0, 0, 0, 0, 0, 5.25f, 0, 0},       // 23  k 0.75
        {40, 0, 0, 0, 0, 0, 0, 0, 0},          // 24
        {0, 0, 65, 0, 0, 65, 0, 0, 0},         // 25  k 0.65
        {0, 0, 0, 0, 0, 0, 0, 0, 1.95f},       // 26
        {0, 0, 0, 0, 0, 0, 0, 0, 1.95f},       // 27
        {0, 0, 0, 0, 0, 65, 0, 0, 0},          // 28
        {0, 0, 0, 0, 1.95f, 0, 0, 0, 0},       // 29
        {0, 650, 0, 0, 0, 0, 0, 0, 0},         // 30
        {0, 0, 0, 0, 0, 0, 0, 0, 1.95f},       // 31
        {0, 0, 0, 0, 0, 0, 4.55f, 0, 0},       // 32
        {26, 0, 0, 0, 0, 0, 0, 0, 0},          // 33
        {0, 0, 0, 0, 1.95f, 0, 0, 0, 0},       // 34
    }};
    const int hero = 4;
    for (int type = 0; type < 35; ++type) {
        EquipmentBonus::ResetStatistics();
        EquipmentBonus::Add(Row(), type, hero);
        ExpectStats(Read(hero), want[type], "type " + std::to_string(type));
        // No other hero gains anything.
        for (int other = 0; other < GameManager::kHeroCount; ++other) {
            if (other == hero) continue;
            EXPECT_EQ(GameManager::AtkHeroes[other] + GameManager::CritHeroes[other] +
                          GameManager::DesArmorHeroes[other] + GameManager::ArmorPenetrationHeroes[other],
                      0)
                << "type " << type << " hero " << other;
        }
    }
    // Outside the table nothing counts; an unknown hero still gives the castle its part.
    EquipmentBonus::ResetStatistics();
    EquipmentBonus::Add(Row(), 35, hero);
    EquipmentBonus::Add(Row(), -1, hero);
    ExpectStats(Read(hero), {}, "unknown type");
    EquipmentBonus::Add(Row(), 2, 11);
    EXPECT_FLOAT_EQ(GameManager::HPCastle, 1650);
}

// A bag of the given items for `hero`, the items created at `level`.
void Equip(int hero, std::initializer_list<int> types, int level, int& nextId) {
    HeroesBag bag;
    bag.BagID = hero;
    int slot = 0;
    for (int type : types) {
        DataController::ItemBags.push_back(ItemController::Create(nextId, type, level, 1));
        bag.Slot(slot++) = nextId++;
    }
    DataController::HeroesBag.push_back(bag);
}

TEST_F(LoadingTest, TeamEquipmentFillsTheStatisticsOfTheTeamOnly) {
    herotest::OpenGameDatabase();
    const std::optional<EquipmentBase> row2 = ReadDataController::ds->GetEquipmentBaseAtLevel(2);
    ASSERT_TRUE(row2);
    int id = 0;
    Equip(0, {2, 16}, 2, id);                     // hero 0: HP castle + attack; attack + crit
    Equip(3, {2}, 2, id);                         // hero 3 wears the same type
    Equip(5, {5}, 2, id);                         // hero 5 is not in the team
    GameManager::allHeroBattle = {-1, 0, -1, 3};  // gaps before and between

    // Left-overs of an earlier battle must not survive.
    GameManager::AtkHeroes[5] = 999;
    GameManager::DefCastle = 12;

    GameObject* go = GameObject::Create("Loading");
    auto* loading = go->AddComponent<LoadingController>();
    loading->typeOfLoading = LoadingController::kToGamePlay;
    Frames(1);

    const float atk = static_cast<float>(row2->attack);
    const float hp = static_cast<float>(row2->addHp);
    EXPECT_FLOAT_EQ(GameManager::HPCastle, 2 * 1.65f * hp);  // castle fields add up over heroes
    EXPECT_FLOAT_EQ(GameManager::AtkHeroes[0], 1.65f * atk + 0.65f * atk);
    EXPECT_FLOAT_EQ(GameManager::CritHeroes[0], 0.65f * row2->critrate);
    EXPECT_FLOAT_EQ(GameManager::AtkHeroes[3], 1.65f * atk);  // each wearer separately
    EXPECT_FLOAT_EQ(GameManager::AtkHeroes[5], 0);
    EXPECT_FLOAT_EQ(GameManager::DefCastle, 0);
}

TEST_F(LoadingTest, MissingRecordsAreSkippedWithALine) {
    herotest::OpenGameDatabase();
    herotest::LogCapture log;
    int id = 0;
    Equip(1, {14}, 1, id);
    DataController::HeroesBag.back().IDItem2 = 77;                                // not in the bag
    DataController::ItemBags.push_back(ItemController::Create(78, 14, 9999, 1));  // no row at that level
    DataController::HeroesBag.back().IDItem3 = 78;
    GameManager::allHeroBattle = {1, 2, -1, -1};  // hero 2 has no equipment record at all

    LoadingController loading;
    loading.GetItem();
    const float hp = static_cast<float>(ReadDataController::ds->GetEquipmentBaseAtLevel(1)->addHp);
    EXPECT_FLOAT_EQ(GameManager::HPCastle, 1.3f * hp);  // only the one good item
    EXPECT_TRUE(log.Contains("item 77"));
    EXPECT_TRUE(log.Contains("level 9999"));
    EXPECT_TRUE(log.Contains("hero 2"));
}

/// The scene name a loading screen asked for, whether or not this program has a builder for it.
struct SceneRequest {
    std::string name;
    int listener = 0;
    SceneRequest() {
        listener = SceneManager::AddLoadedListener([this](const std::string& n, int) { name = n; });
        SceneManager::SetMissingSceneHandler([this](const std::string& n) { name = n; });
    }
    ~SceneRequest() {
        SceneManager::RemoveLoadedListener(listener);
        SceneManager::SetMissingSceneHandler(nullptr);
    }
};

TEST_F(LoadingTest, EachSceneResetsSpeedAndStatisticsThenMovesOnAfterTheBar) {
    herotest::OpenGameDatabase();
    LoadingModule::RegisterScenes();
    for (int type : {LoadingController::kToSelectMap, LoadingController::kToGamePlay}) {
        Engine::Reset();
        EquipmentBonus::ResetStatistics();
        GameManager::HPCastle = 500;
        GameManager::CritHeroes[7] = 3;
        GameManager::RepelCastle = 2;
        Time::timeScale = 0;  // left paused
        SceneManager::LoadSceneImmediate(type == 1 ? LoadingModule::kLoadingGamePlay
                                                   : LoadingModule::kLoadingSelectMap);
        SceneRequest request;
        Frames(1);
        EXPECT_EQ(Time::timeScale, 1);
        EXPECT_EQ(GameManager::HPCastle, 0);
        EXPECT_EQ(GameManager::CritHeroes[7], 0);
        EXPECT_EQ(GameManager::RepelCastle, 0);

        Ref<SpriteRenderer> bar = GameObject::Find("Bar")->GetComponent<SpriteRenderer>();
        EXPECT_FLOAT_EQ(bar->clip.x, -1);
        // 60 bar steps of at least 0.02 s each (a wait lasts at least one frame), then 0.5 s.
        float lastX = bar->clip.x;
        while (request.name.empty() && Time::timeExact < 5) {
            Frames(1);
            if (bar) lastX = bar->clip.x;
        }
        EXPECT_GE(Time::timeExact, 1.7);
        EXPECT_LT(Time::timeExact, 2.7);
        EXPECT_NEAR(lastX, -1 + 60 * 0.01665f, 1e-4f);
        EXPECT_EQ(request.name, type == 1 ? "GamePlay" : "SelectMap");
    }
}

TEST_F(LoadingTest, TitlesNameWhatIsLoaded) {
    GameManager::stage = 9;
    EXPECT_EQ(LoadingModule::LoadingTitle(1), "Stage 10");
    GameManager::stage = 120;
    EXPECT_EQ(LoadingModule::LoadingTitle(1), "Goblin Mine");
    GameManager::isDragon = true;
    GameManager::stage = 4;
    EXPECT_EQ(LoadingModule::LoadingTitle(1), "Dragon Island - Stage 5");
    EXPECT_EQ(LoadingModule::LoadingTitle(0), "World Map");
    EXPECT_EQ(LoadingController::NextScene(2), nullptr);
}

}  // namespace
