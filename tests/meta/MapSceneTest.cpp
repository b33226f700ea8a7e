// The world map scene built headless: what a player sees at start, the buttons, the camera drag,
// the Dragon panel and the daily refresh as the map runs it.
#include <algorithm>
#include <map>

#include "MapTestSupport.h"
#include "battle/prefabs/Backdrops.h"
#include "engine/audio/Audio.h"
#include "engine/input/ClickArea.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/NumberText.h"
#include "meta/map/CameraSelectMapController.h"
#include "meta/map/MapArt.h"
#include "meta/map/MapPanel.h"
#include "meta/map/MapScene.h"
#include "meta/map/SelectStageDragon.h"
#include "meta/map/StageController.h"
#include "services/MessagePopup.h"
#include "state/SaveGameController.h"

using namespace maptest;

namespace {

// Reads the camera's world x. It dereferences the main camera without a check, so a test must have
// opened the map first.
float CameraX() {
    return Camera::main()->transform().position().x;
}

// False means either that the name was not found or that the object or one of its parents is
// inactive. A check for false therefore does not tell a missing object from a hidden one.
bool Visible(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    return g && g->activeInHierarchy();
}

// Takes a pointer to member so that one helper can read whichever label the caller picks. An unset
// label gives an empty string, so the test fails on a text mismatch instead of crashing.
std::string TextOf(const SelectMapController& map, Ref<TextMesh> SelectMapController::*field) {
    const TextMesh* t = (map.*field).Get();
    return t ? t->text : "";
}

// Collects the popup texts in the order of the engine's object list, leaving out objects already
// being destroyed. The dragon test takes back() as the newest message, which relies on later
// popups standing later in that list, and on at least one popup existing, since back() on an empty
// vector is undefined.
std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& obj : Engine::Objects())
        if (!obj->isDestroying())
            if (auto* m = obj->GetComponent<MessagePopup>())
                if (m->txtMessage) out.push_back(m->txtMessage->text);
    return out;
}

}  // namespace

class MapSceneTest : public MapFixture {};

// Runs on the fixture's defaults, with no stage passed. Only the icon of the next stage to play
// may show, so the loop starts at 2.
TEST_F(MapSceneTest, NewPlayerSeesStageOneWithTheMarkerAndTheCameraAtTheLeftEnd) {
    SelectMapController* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(Visible("Stage1"));
    for (int i = 2; i <= 120; ++i) EXPECT_FALSE(Visible("Stage" + std::to_string(i))) << i;
    ASSERT_EQ(CountNamed("IconBattle"), 1);
    const Vec3 marker = Named("IconBattle")->transform().position();
    // StagePosition counts from 0 while the icon names count from 1, so index 0 is the object
    // "Stage1". The marker sits 0.15 left of that icon and 0.45 above it.
    const Vec3 icon = MapScene::StagePosition(0);
    EXPECT_NEAR(marker.x, icon.x - 0.15f, 1e-4);
    EXPECT_NEAR(marker.y, icon.y + 0.45f, 1e-4);
    EXPECT_FLOAT_EQ(CameraX(), -0.2f);
    EXPECT_FALSE(Visible("DragonIsland"));
    EXPECT_FALSE(Visible("Gift")) << "no rewarded video is ready";
    // The second number is three stars for each passed stage plus the next one: with key_stage 0
    // that is 3 * (0 + 1) = 3.
    EXPECT_EQ(TextOf(*map, &SelectMapController::textMeshStars), "0 /3");
    // Formatting the expected value with the same helper keeps the check independent of the
    // starting coins and of how large counts are written.
    EXPECT_EQ(TextOf(*map, &SelectMapController::textMeshCoin), NumberText::Count(GameManager::totalCoin));
    EXPECT_FALSE(GameManager::isDragon);
}

// The other end of the range: 120 passed stages with 3 stars each make 360. No next stage is left,
// so there is no marker and the camera rests at its right limit.
TEST_F(MapSceneTest, EveryStagePassedShowsAllIconsNoMarkerAndTheRightEnd) {
    GameManager::key_stage = 120;
    GameManager::key_star.fill(3);
    GameManager::totalStars = 360;
    SelectMapController* map = OpenMap();
    for (int i = 1; i <= 120; ++i) ASSERT_TRUE(Visible("Stage" + std::to_string(i))) << i;
    EXPECT_EQ(CountNamed("IconBattle"), 0);
    EXPECT_FLOAT_EQ(CameraX(), 64.3f);
    EXPECT_TRUE(Visible("DragonIsland"));
    // The total still counts one stage beyond the passed ones, 3 * (120 + 1) = 363, so it does not
    // stop at 360 here.
    EXPECT_EQ(TextOf(*map, &SelectMapController::textMeshStars), "360 /363");
    EXPECT_EQ(GameObject::Find("Stage7")->GetComponent<SpriteRenderer>()->sprite(), "levelIce3");
    // Nothing in the test writes progressMission. Opening the map copies the passed stages into
    // entry 0 and the star total into entry 1.
    EXPECT_EQ(GameManager::progressMission[0], 120);
    EXPECT_EQ(GameManager::progressMission[1], 360);
}

TEST_F(MapSceneTest, TheCameraStartsOnTheNextStage) {
    // The pairs sit on both sides of each switch. Up to key_stage 14 the camera stays at the left
    // end, from 15 to 109 it centres on the next stage, and from 110 it stays at the right end.
    // Index 15 is the icon "Stage16", the one that follows fifteen passed stages.
    const std::vector<std::pair<int, float>> cases = {{14, -0.2f},
                                                      {15, MapScene::StagePosition(15).x},
                                                      {60, MapScene::StagePosition(60).x},
                                                      {109, MapScene::StagePosition(109).x},
                                                      {110, 64.3f}};
    // The map is opened anew for each case because the starting position is chosen when it opens;
    // changing key_stage alone would not move the camera.
    for (const auto& [stage, x] : cases) {
        GameManager::key_stage = stage;
        OpenMap();
        EXPECT_FLOAT_EQ(CameraX(), x) << "key_stage " << stage;
        EXPECT_EQ(Visible("DragonIsland"), stage >= 30) << stage;
    }
}

// The digit at the end of the sprite name is the star count. key_star counts from 0, so entry 0
// belongs to "Stage1". With four stages passed, "Stage5" is the next one: visible, with face 0,
// while "Stage6" is still hidden.
TEST_F(MapSceneTest, StageIconFacesFollowTheStars) {
    GameManager::key_stage = 4;
    GameManager::key_star[0] = 1;
    GameManager::key_star[1] = 2;
    GameManager::key_star[2] = 3;
    OpenMap();
    EXPECT_EQ(GameObject::Find("Stage1")->GetComponent<SpriteRenderer>()->sprite(), "levelIce1");
    EXPECT_EQ(GameObject::Find("Stage2")->GetComponent<SpriteRenderer>()->sprite(), "levelIce2");
    EXPECT_EQ(GameObject::Find("Stage3")->GetComponent<SpriteRenderer>()->sprite(), "levelIce3");
    EXPECT_EQ(GameObject::Find("Stage5")->GetComponent<SpriteRenderer>()->sprite(), "levelIce0");
    EXPECT_FALSE(Visible("Stage6"));
    auto* number = GameObject::Find("Stage5")->GetComponentInChildren<TextMesh>();
    EXPECT_EQ(number->text, "5");
}

// Reads the value back from Prefs rather than from GameManager, so it passes only if opening the
// map wrote it out. The fallback of 0 differs from 4321, so a missing key fails too.
TEST_F(MapSceneTest, TheMapSavesWhenItBecomesActive) {
    GameManager::totalCoin = 4321;
    OpenMap();
    EXPECT_EQ(Prefs::GetInt("totalCoin", 0), 4321);
}

// Sets three values that an earlier run could leave behind, then checks that opening the map puts
// each one back.
TEST_F(MapSceneTest, StartResetsTheRunFields) {
    Time::timeScale = 2;
    GameManager::isDragon = true;
    GameManager::TutorialNoSave = 3;
    OpenMap();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(GameManager::isDragon);
    EXPECT_EQ(GameManager::TutorialNoSave, 0);
}

// The cases fit one rule: the marker shows while levelCastle is at most key_stage + 3 and below
// 100. With key_stage 10, level 13 shows it and 14 does not. At 120 passed stages the first limit
// would allow 123, so the cap of 100 decides: 99 shows it, 100 does not.
TEST_F(MapSceneTest, CastleMarkerBounds) {
    struct Case {
        int castle, stage;
        bool shown;
    };
    for (const Case c : {Case{3, 0, true}, Case{4, 0, false}, Case{13, 10, true}, Case{14, 10, false},
                         Case{99, 120, true}, Case{100, 120, false}, Case{100, 100, false}}) {
        GameManager::levelCastle = c.castle;
        GameManager::key_stage = c.stage;
        OpenMap();
        EXPECT_EQ(GameObject::Find("btnCastle")->transform().Find("pointRed")->gameObject().activeSelf(),
                  c.shown)
            << "levelCastle " << c.castle << ", key_stage " << c.stage;
    }
}

TEST_F(MapSceneTest, MissionMarkerShowsWhenANextRewardIsReached) {
    // Looks the button up on each call, because OpenMap builds the scene again and a pointer kept
    // from the previous map would be stale.
    auto marker = [] {
        return GameObject::Find("btnMission")->transform().Find("pointRed")->gameObject().activeSelf();
    };
    OpenMap();
    EXPECT_FALSE(marker()) << "a new player has reached no mission target";
    GameManager::key_stage = 1;  // stage 1 passed: the first "stages" reward is due
    SelectMapController* map = OpenMap();
    EXPECT_TRUE(marker());
    EXPECT_EQ(map->allNumber, 1);
    // A claimed count of 120 in each entry lies far beyond the one passed stage, so no next reward
    // is within reach and the marker goes out.
    GameManager::receive.fill(120);  // every reward claimed
    map = OpenMap();
    EXPECT_FALSE(marker());
}

TEST_F(MapSceneTest, LowerBarLocksEquipmentAndTotemsAndHandsTheMapToPanels) {
    int* equipment = FakePanel("SelectMap/4");
    int* totems = FakePanel("SelectMap/2");
    struct CastleStandIn : MapPanel {};
    Ref<CastleStandIn> castle;
    Resources::Register("SelectMap/3", [&castle] {
        GameObject* g = GameObject::Create("systemCastle");
        castle = g->AddComponent<CastleStandIn>();
        return g;
    });
    // At 4 both buttons are still locked, each with its own notice: 10 for panel 4 and 11 for
    // panel 2. At 8, further down, both open.
    GameManager::key_stage = 4;
    SelectMapController* map = OpenMap();
    map->OnclickBtnLower(4);
    EXPECT_EQ(Notices(), (std::vector<int>{10}));
    map->OnclickBtnLower(2);
    EXPECT_EQ(*equipment, 0);
    EXPECT_EQ(*totems, 0);
    // The frame lets the first notice leave the scene; only then does the list hold the second one
    // alone.
    Frames(1);
    EXPECT_EQ(Notices(), (std::vector<int>{11}));  // the second replaces the first

    map->OnclickBtnLower(3);
    ASSERT_TRUE(castle);
    // The map gives the panel a reference to itself and hangs it under pointMid with no offset, so
    // the panel appears at that anchor.
    EXPECT_EQ(castle->_SelectMapCon.Get(), map);
    EXPECT_EQ(castle->transform().parent(), &map->pointMid->transform());
    EXPECT_EQ(castle->transform().localPosition, (Vec3{0, 0, 0}));

    GameManager::key_stage = 8;
    // The returned pointer must replace the old one, since the earlier controller belonged to the
    // scene that was just rebuilt.
    map = OpenMap();
    map->OnclickBtnLower(4);
    map->OnclickBtnLower(2);
    EXPECT_EQ(*equipment, 1);
    EXPECT_EQ(*totems, 1);
    // A panel nobody has built yet opens nothing and leaves the map running.
    map->OnclickBtnLower(1);
    Frames(2);
    EXPECT_EQ(SelectMapController::Current(), map);
}

// Goes through the input system rather than calling the handler. The tap is injected for the next
// frame and three frames run, so the press is handled and the panel built before the checks.
// "Stage3" is stored as stage 2, because GameManager::stage counts from 0.
TEST_F(MapSceneTest, TappingAStageOpensTheTeamPanelForIt) {
    int* team = FakePanel("SelectMap/systemBattle");
    GameManager::key_stage = 3;
    OpenMap();
    Input::InjectTapAtWorld(Time::frameCount + 1, GameObject::Find("Stage3")->transform().position());
    Frames(3);
    EXPECT_EQ(*team, 1);
    EXPECT_EQ(GameManager::stage, 2);
    // A hidden stage takes no tap.
    Input::InjectTapAtWorld(Time::frameCount + 1, MapScene::StagePosition(5));
    Frames(3);
    // Index 5 is "Stage6". With three stages passed the last visible icon is "Stage4", so the tap
    // hits nothing and the counter stays at 1.
    EXPECT_EQ(*team, 1);
}

// Toggles twice to cover both directions. key_sound is 1 for sound on and 0 for off, and the
// button's sprite and the music's mute flag have to follow it.
TEST_F(MapSceneTest, SoundButtonTogglesTheSpriteAndTheMusic) {
    SelectMapController* map = OpenMap();
    EXPECT_EQ(map->spriteSound->sprite(), "soundopen");
    map->OnclickBtnSound();
    EXPECT_EQ(GameManager::key_sound, 0);
    EXPECT_EQ(map->spriteSound->sprite(), "soundnot");
    EXPECT_TRUE(map->MusicSelectMap->mute);
    map->OnclickBtnSound();
    EXPECT_EQ(GameManager::key_sound, 1);
    EXPECT_FALSE(map->MusicSelectMap->mute);
}

TEST_F(MapSceneTest, ShopButtonsOpenTheShopOnTheirPage) {
    struct ShopStandIn : MetaPanel {
        // -1 is no page the test expects, so it shows when the shop was opened without being told
        // its page. The diamond button asks for page 1.
        int typeShop = -1;
        void SetOpenIndex(int i) override { typeShop = i; }
    };
    Ref<ShopStandIn> shop;
    Resources::Register("SelectMap/Shop", [&shop] {
        GameObject* g = GameObject::Create("Shop");
        shop = g->AddComponent<ShopStandIn>();
        return g;
    });
    OpenMap();
    Input::InjectTapAtWorld(Time::frameCount + 1, GameObject::Find("btnDiamondAdd")->transform().position());
    Frames(3);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->typeShop, 1);
}

// The stage number and the day's use are set at once on the press, but the scene change takes a
// moment, hence the 0.3 seconds before the scene name is read. The second visit finds the counter
// at 1 and stays on the map with notice 13.
TEST_F(MapSceneTest, GoblinMineOncePerDay) {
    GameManager::key_stage = 10;
    SelectMapController* map = OpenMap();
    map->OnclickGoblinMine();
    EXPECT_EQ(GameManager::stage, GameManager::kGoblinMineStage);
    EXPECT_EQ(GameManager::countGolbin, 1);
    Seconds(0.3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "LoadingGamePlay");

    map = OpenMap();
    map->OnclickGoblinMine();
    Seconds(0.3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "SelectMap");
    EXPECT_EQ(Notices(), (std::vector<int>{13}));
}

// The press is counted before the lock decides anything: at key_stage 9 the first press gives
// notice 12 and still sets the counter, so the second gives 13.
TEST_F(MapSceneTest, LockedGoblinMineAlsoUsesUpTheDay) {
    GameManager::key_stage = 9;
    SelectMapController* map = OpenMap();
    map->OnclickGoblinMine();
    EXPECT_EQ(Notices(), (std::vector<int>{12}));
    EXPECT_EQ(GameManager::countGolbin, 1);
    map->OnclickGoblinMine();
    Frames(1);
    EXPECT_EQ(Notices(), (std::vector<int>{13}));
    Seconds(0.3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "SelectMap");
}

TEST_F(MapSceneTest, DragIsClampedAndDoesNotStartOnButtons) {
    GameManager::key_stage = 60;
    OpenMap();
    auto* cam = Camera::main()->gameObject().GetComponent<CameraSelectMapController>();
    // Presses on the next frame, moves in equal steps on the following ones and releases one frame
    // after the last step. For 8 steps the release falls on frame +10 and 12 frames run, so the
    // whole gesture is over when the lambda returns.
    auto drag = [](Vec2 from, Vec2 to, int steps = 8) {
        Input::InjectPointer(Time::frameCount + 1, from, true);
        for (int i = 1; i <= steps; ++i)
            Input::InjectPointer(Time::frameCount + 1 + i,
                                 from + (to - from) * (static_cast<float>(i) / steps), true);
        Input::InjectPointer(Time::frameCount + steps + 2, to, false);
        Frames(steps + 4);
    };
    // Open land low in the view, between the path and the lower bar (the side buttons are above).
    const float start = CameraX();
    // 300 pixels to the left are 3 world units to the right, at 100 pixels a unit. The first of
    // the eight steps only grabs the point, so 7/8 of that remains: 2.625 units.
    drag({640, 590}, {340, 590});
    // The point grabbed on the first frame of the drag (one step in) stays under the pointer.
    EXPECT_NEAR(CameraX(), start + 3.0f * 7 / 8, 0.02f);
    // Starts close to the limit so that the drag overshoots: 1000 pixels less the first step are
    // 8.75 units, which would take 63 to 71.75. The drag from x = 1 does the same at the left end.
    cam->SetPos({63, 0, 0});
    drag({1100, 590}, {100, 590});
    EXPECT_FLOAT_EQ(CameraX(), 64.3f);
    cam->SetPos({1, 0, 0});
    drag({250, 590}, {1250, 590});
    EXPECT_FLOAT_EQ(CameraX(), -0.2f);
    // SetPos was given z = 0 each time, yet the camera must keep its height and its distance of
    // -10; only x may change.
    EXPECT_FLOAT_EQ(Camera::main()->transform().position().y, 0);
    EXPECT_FLOAT_EQ(Camera::main()->transform().position().z, -10);

    // Starting on the hero button: no scroll.
    cam->SetPos({30, 0, 0});
    // The screen point is worked out after the camera has moved, since the conversion depends on
    // where the camera stands.
    const Vec2 hero = Camera::main()->WorldToScreenPoint(GameObject::Find("btnHero")->transform().position());
    drag(hero, hero + Vec2{-400, 0});
    EXPECT_FLOAT_EQ(CameraX(), 30.0f);
}

// The finger moves 5 steps of 60 pixels, 3 units in all. The first step grabs the point, so the
// expected travel is 4 * 60 = 240 pixels, or 2.4 units, to x = 32.4. That lies within 0.61 of 33
// and above 32.
TEST_F(MapSceneTest, TouchDragScrollsOnMovedFrames) {
    GameManager::key_stage = 60;
    OpenMap();
    Camera::main()->gameObject().GetComponent<CameraSelectMapController>()->SetPos({30, 0, 0});
    Input::InjectTouch(Time::frameCount + 1, 1, {800, 150}, true);
    for (int i = 1; i <= 5; ++i)
        Input::InjectTouch(Time::frameCount + 1 + i, 1, {800.0f - 60 * i, 150}, true);
    Input::InjectTouch(Time::frameCount + 7, 1, {500, 150}, false);
    Frames(9);
    EXPECT_NEAR(CameraX(), 30 + 3.0f, 0.61f) << "the first moved frame grabs the point";
    EXPECT_GT(CameraX(), 32.0f);
}

// Follows one panel through its states: ladder finished, three paid resets, one refused for lack
// of diamonds, then the start of a fight. At 100 the label reads "Max" and the start button has
// its other sprite and a disabled click area.
TEST_F(MapSceneTest, DragonPanelStartsTheLadderAndResetsItForRisingCosts) {
    GameManager::key_stage = 30;
    GameManager::key_stageDragon = 100;
    GameManager::totalDiamond = 1000;
    SelectMapController* map = OpenMap();
    map->OnclickDragonIsland();
    Frames(2);
    // at(0) throws if the panel did not open, so the test stops there instead of using a bad
    // pointer.
    auto* dragon = All<SelectStageDragon>().at(0);
    EXPECT_EQ(dragon->textMeshLevel->text, "Max");
    EXPECT_EQ(dragon->btnUpgrade->GetComponent<SpriteRenderer>()->sprite(), "yilingbut");
    EXPECT_FALSE(dragon->btnUpgrade->GetComponent<ClickArea>()->enabled());
    EXPECT_EQ(dragon->txtCostReset->text, "100");

    // The price is 100 plus 50 for each earlier reset. Three resets cost 450 of the 1000 diamonds,
    // and the fourth would cost 250.
    for (int cost : {100, 150, 200}) {
        const int before = GameManager::totalDiamond;
        dragon->OnClickResetDragon();
        Frames(1);
        EXPECT_EQ(GameManager::totalDiamond, before - cost);
        EXPECT_EQ(GameManager::key_stageDragon, 0);
    }
    EXPECT_EQ(GameManager::countResetDragon, 3);
    EXPECT_EQ(dragon->txtCostReset->text, "250");
    // The label is one more than the stored count, so a ladder set back to 0 reads "Stage 1".
    EXPECT_EQ(dragon->textMeshLevel->text, "Stage 1");
    EXPECT_TRUE(dragon->btnUpgrade->GetComponent<ClickArea>()->enabled());
    EXPECT_EQ(Messages().back(), "Dragon stages reset successful!!!");

    // One diamond short of the price of 250. A refused reset must leave the diamonds, the ladder
    // and the reset counter as they were.
    GameManager::totalDiamond = 249;
    GameManager::key_stageDragon = 7;
    dragon->OnClickResetDragon();
    EXPECT_EQ(GameManager::totalDiamond, 249);
    EXPECT_EQ(GameManager::key_stageDragon, 7);
    EXPECT_EQ(GameManager::countResetDragon, 3);
    EXPECT_EQ(Messages().back(), "Not enough diamond!!!");

    dragon->OnclickStart();
    Seconds(0.3);
    EXPECT_TRUE(GameManager::isDragon);
    // The stored ladder count is passed on unchanged as the stage number; isDragon marks it as a
    // dragon stage rather than one of the map's.
    EXPECT_EQ(GameManager::stage, 7);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "LoadingGamePlay");
}

TEST_F(MapSceneTest, DragonPanelCloseIsGuarded) {
    GameManager::key_stage = 30;
    SelectMapController* map = OpenMap();
    map->OnclickDragonIsland();
    Frames(40);
    auto* dragon = All<SelectStageDragon>().at(0);
    EXPECT_EQ(dragon->textMeshLevel->text, "Stage 1");
    dragon->OnclickClose();
    EXPECT_FALSE(dragon->btnclose->GetComponent<ClickArea>()->interactable);
    dragon->OnclickClose();
    Seconds(0.6);
    EXPECT_TRUE(All<SelectStageDragon>().empty());
}

// ---- Tutorial hands -------------------------------------------------------------------------------

class MapTutorialTest : public MapFixture {
protected:
    // The base set-up runs first, then an empty object stands in for the tutorial hand and the
    // hook records which arrow each hand asks for.
    void SetUp() override {
        MapFixture::SetUp();
        Resources::Register("Tutorial", [] { return GameObject::Create("Tutorial"); });
        MetaPanel::SetTutorialHook([this](GameObject&, int arrow, Behaviour&) { arrows_.push_back(arrow); });
    }
    // The hook captures this fixture, so it is cleared before the fixture goes away; otherwise a
    // later test could call into a destroyed object.
    void TearDown() override {
        MetaPanel::SetTutorialHook({});
        MapFixture::TearDown();
    }
    std::vector<int> arrows_;
};

// Each step opens a new map, and the hand must lie exactly over its anchor in x and y, at z = -2.
// arrows_ is cleared for each case, so comparing the whole list also proves that just one hand was
// placed.
TEST_F(MapTutorialTest, EachStepPlacesItsHand) {
    struct Case {
        int step;
        const char* anchor;
        int arrow;
    };
    for (const Case c : {Case{0, "Stage1", 0}, Case{1, "btnPub", 1}, Case{2, "Stage2", 0},
                         Case{3, "btnCastle", 1}, Case{4, "btnHero", 0}, Case{5, "btnHero", 0}}) {
        GameManager::Tutorial = c.step;
        // From step 2 on one stage counts as passed, which is what makes "Stage2", the anchor of
        // that step, appear on the map.
        GameManager::key_stage = c.step >= 2 ? 1 : 0;
        arrows_.clear();
        SelectMapController* map = OpenMap();
        ASSERT_TRUE(map->_tutorial) << c.step;
        const Vec3 hand = map->_tutorial->transform().position();
        const Vec3 anchor = GameObject::Find(c.anchor)->transform().position();
        EXPECT_NEAR(hand.x, anchor.x, 1e-4) << c.step;
        EXPECT_NEAR(hand.y, anchor.y, 1e-4) << c.step;
        EXPECT_FLOAT_EQ(hand.z, -2) << c.step;
        EXPECT_EQ(arrows_, std::vector<int>{c.arrow}) << c.step;
    }
    // Looks only at the result after all six steps: hero 0 stands in the first place of the team
    // and the second is empty.
    EXPECT_EQ(GameManager::allHeroBattle[0], 0);
    EXPECT_EQ(GameManager::allHeroBattle[1], -1);
}

// Opening at step 0 empties the first team place even though a team was set. Opening at step 6
// moves the tutorial on to 10, its finished value, and places no hand.
TEST_F(MapTutorialTest, PresetsAndTheEndOfTheTutorial) {
    GameManager::Tutorial = 0;
    GameManager::allHeroBattle = {3, 4, 5, 6};
    OpenMap();
    EXPECT_EQ(GameManager::allHeroBattle[0], -1);
    GameManager::Tutorial = 6;
    SelectMapController* map = OpenMap();
    EXPECT_EQ(GameManager::Tutorial, 10);
    EXPECT_FALSE(map->_tutorial);
}

TEST_F(MapTutorialTest, OpeningAPanelOrAStageRemovesTheHand) {
    FakePanel("SelectMap/5");
    FakePanel("SelectMap/systemBattle");
    GameManager::Tutorial = 1;
    GameManager::key_stage = 1;
    SelectMapController* map = OpenMap();
    ASSERT_TRUE(map->_tutorial);
    map->LoadResource(5);
    Frames(1);
    EXPECT_FALSE(map->_tutorial);
    // Puts a new hand on the same map, so that the second half tests OnclickStage and not what
    // LoadResource already removed. A frame runs after each call before the reference is expected
    // to be empty.
    map->tutorial3();
    ASSERT_TRUE(map->_tutorial);
    map->OnclickStage(1);
    Frames(1);
    EXPECT_FALSE(map->_tutorial);
    EXPECT_EQ(CountNamed("Tutorial"), 0);
}

// The device clock holds a valid date, so a _saveDay still at 0 after half a second is due to the
// tutorial step and not to a missing time.
TEST_F(MapTutorialTest, NoRefreshDuringTheTutorial) {
    GameManager::Tutorial = 5;
    services_.device->now = {2024, 6, 1, 9, 0, 0};
    OpenMap();
    Seconds(0.5);
    EXPECT_EQ(GameManager::_saveDay, 0);
}

TEST_F(MapSceneTest, EverySpriteOfTheMapAndTheBattleBackdropsIsInTheAtlas) {
    ASSERT_TRUE(
        SpriteAtlas::LoadMain((std::filesystem::path(OAK_ASSET_DIR) / "atlas" / "atlas.json").string()));
    // With all 120 stages passed, the stage icons and the dragon island are all on the map, so
    // their sprites are checked as well.
    GameManager::key_stage = 120;
    OpenMap();
    for (SpriteRenderer* s : All<SpriteRenderer>())
        EXPECT_NE(SpriteAtlas::Main().Find(s->sprite()), nullptr)
            << s->gameObject().name << ": " << s->sprite();
    // The mine and the island are kept apart from the region list, so they are added by hand. A
    // new backdrop outside kRegions has to be added here too, or its four layers go unchecked.
    std::vector<BattleBackdrop> all(Backdrops::kRegions.begin(), Backdrops::kRegions.end());
    all.push_back(Backdrops::kGoblinMine);
    all.push_back(Backdrops::kDragonIsland);
    for (const BattleBackdrop& b : all)
        for (const char* key : {b.sky, b.far, b.trees, b.ground})
            EXPECT_NE(SpriteAtlas::Main().Find(key), nullptr) << key;
}

// Regions are 24 stages long, counted from 0: 23 is the last of the first and 24 the first of the
// second, while 119 / 24 = 4 gives the fifth. The dragon flag overrides the stage number, so 0 and
// 99 both give the island.
TEST(BackdropTest, EachRegionFightsOnItsOwnGround) {
    EXPECT_STREQ(Backdrops::For(0, false).ground, "bgGround");
    EXPECT_STREQ(Backdrops::For(23, false).ground, "bgGround");
    EXPECT_STREQ(Backdrops::For(24, false).ground, "bgGroundForest");
    EXPECT_STREQ(Backdrops::For(48, false).ground, "bgGroundSnow");
    EXPECT_STREQ(Backdrops::For(72, false).ground, "bgGroundDesert");
    EXPECT_STREQ(Backdrops::For(119, false).ground, "bgGroundVolcano");
    EXPECT_STREQ(Backdrops::For(GameManager::kGoblinMineStage, false).ground, "bgGroundMine");
    EXPECT_STREQ(Backdrops::For(0, true).ground, "bgGroundIsland");
    EXPECT_STREQ(Backdrops::For(99, true).ground, "bgGroundIsland");
    // The map's regions are the battle's.
    for (int s = 0; s < 120; ++s) EXPECT_EQ(MapScene::RegionOf(s), Backdrops::RegionOf(s));
}

// The link service only records what it is asked to open. OpenGiftCode asks for the app address
// first and then the web one, and the order matters to the comparison. RateGame opens the store
// page and sets rate to 1.
TEST_F(MapSceneTest, SocialPageAndRatingOpenTheirLinks) {
    Settings::SetString("links.facebookPageApp", "fb://page/123");
    Settings::SetString("links.facebookPageWeb", "https://example.org/oakwarden");
    Settings::SetString("links.storePage", "market://details?id=com.zenmora.oakwarden");
    SelectMapController* map = OpenMap();
    map->OpenGiftCode();
    EXPECT_EQ(services_.links->opened,
              (std::vector<std::string>{"fb://page/123", "https://example.org/oakwarden"}));
    map->RateGame();
    EXPECT_EQ(services_.links->opened.back(), "market://details?id=com.zenmora.oakwarden");
    EXPECT_EQ(GameManager::rate, 1);
}
