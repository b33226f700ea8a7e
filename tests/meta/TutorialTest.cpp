// The tutorial hand inside the game: which hand the map shows for each saved step, the swing of
// its arrow, how it stays out of the way of other panels, the castle step taken up again after a
// press on the real button, and the first battle's skill hand.
#include <cmath>

#include "CastleTestSupport.h"
#include "battle/UIGamePlayController.h"
#include "engine/input/UiPicking.h"
#include "engine/render/SpriteRenderer.h"
#include "heroes/HeroesModule.h"
#include "meta/castle/SystemCastleController.h"
#include "meta/chest/ChestModule.h"
#include "meta/map/CameraSelectMapController.h"
#include "meta/tutorial/TutorialController.h"
#include "meta/tutorial/TutorialModule.h"
#include "meta/tutorial/TutorialSteps.h"
#include "services/NotificeController.h"

namespace {

using castletest::CastleFixture;

// Runs the tutorial hand in live scenes and checks which row of the step table it stands for,
// where it sits and what its press changes. GameManager::Tutorial holds the saved step and picks
// the hand when a scene opens, so it has to be set before OpenMap or the scene load.
// TutorialNoSave tracks progress inside a step and goes back to 0 when the map starts. A press
// usually replaces the hand with another, so the tests fetch it again through OnlyHand after each
// screen change.
class TutorialTest : public CastleFixture {
protected:
    // The base set-up runs first; the hero, chest and tutorial prefabs are then added, because the
    // steps lead through those screens.
    void SetUp() override {
        CastleFixture::SetUp();
        HeroesModule::RegisterPrefabs();
        ChestModule::RegisterPrefabs();
        TutorialModule::RegisterPrefabs();
    }

    // Objects already being destroyed are skipped. Otherwise a hand that was just pressed could be
    // counted together with the one that follows it.
    static std::vector<TutorialController*> Hands() {
        std::vector<TutorialController*> out;
        for (const auto& obj : Engine::Objects())
            if (!obj->isDestroying())
                if (auto* t = obj->GetComponent<TutorialController>()) out.push_back(t);
        return out;
    }
    /// The one hand on screen (null, with a test failure, if there is not exactly one).
    static TutorialController* OnlyHand() {
        const auto hands = Hands();
        // An EXPECT is used because ASSERT cannot return from a function with a result. The caller
        // therefore has to check for null before using the hand.
        EXPECT_EQ(hands.size(), 1u);
        return hands.size() == 1 ? hands[0] : nullptr;
    }
    // Table rows start at 1, which leaves 0 free to mean no hand or no step.
    static int RowOf(const TutorialController* hand) {
        const TutorialSteps::Step* s = hand ? hand->step() : nullptr;
        return s ? s->row : 0;
    }
    /// Every press on the button (its centre and just inside its corners) reaches the hand.
    static void ExpectPressesGoThroughTheHand(const TutorialController& hand, const std::string& button) {
        const GameObject* g = FindNamed(button);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(g, nullptr) << button;
        const ClickArea* area = g->GetComponent<ClickArea>();
        ASSERT_NE(area, nullptr) << button;
        const Vec3 c = UiPicking::Centre(*area);
        const Vec3 s = g->transform().lossyScale();
        // Half the scaled size less a small margin keeps the corner points inside the button: a
        // width of 2 gives 0.98. The absolute value allows for a mirrored, negative scale.
        const float hx = std::abs(area->size.x * s.x) / 2 - 0.02f;
        const float hy = std::abs(area->size.y * s.y) / 2 - 0.02f;
        // At the centre and the four corners, the area that picking returns must be the hand's own
        // box and not the button beneath it.
        for (const Vec3 p :
             {c, c + Vec3{-hx, -hy, 0}, c + Vec3{hx, -hy, 0}, c + Vec3{-hx, hy, 0}, c + Vec3{hx, hy, 0}})
            EXPECT_EQ(UiPicking::AreaAt(p), hand._box.Get()) << button << " at " << p.x << ", " << p.y;
        // The box must not reach far beyond the button. For a height of 1, hy is 0.48 and the
        // point lies 1.16 above the centre, clear of the top edge at 0.5.
        EXPECT_EQ(UiPicking::AreaAt(c + Vec3{0, 2 * hy + 0.2f, 0}) == hand._box.Get(), false)
            << "nothing above the button";
    }
    // Being over an anchor means the same x and y within a small tolerance and a smaller z, so
    // that the hand lies in front of it.
    static bool Over(const TutorialController& hand, const GameObject& anchor) {
        const Vec3 a = anchor.transform().position();
        const Vec3 h = hand.transform().position();
        return std::abs(a.x - h.x) < 1e-4f && std::abs(a.y - h.y) < 1e-4f && h.z < a.z;
    }
};

TEST(TutorialStepsTable, EveryRowIsFoundFromItsScreenStepAndArrow) {
    const auto steps = TutorialSteps::All();
    ASSERT_EQ(steps.size(), 20u);
    for (size_t i = 0; i < steps.size(); ++i) {
        const TutorialSteps::Step& s = steps[i];
        // The row number is the index plus 1, so index 4 holds row 5. The row numbers used by the
        // other tests rely on this order.
        EXPECT_EQ(s.row, static_cast<int>(i) + 1);
        // Find must return this very entry for each saved step in its range. Two rows sharing
        // screen, step and arrow kind would make one of them unreachable.
        for (int t = s.tutorialFrom; t <= s.tutorialTo; ++t)
            EXPECT_EQ(TutorialSteps::Find(s.screen, t, s.arrowKind), &s) << "row " << s.row << ", step " << t;
    }
    // The saved step only grows along the rows.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i - 1].tutorialFrom, steps[i].tutorialFrom);
    // The last row stores 10, the value at which the map shows no more hands.
    EXPECT_EQ(steps.back().setTutorial, 10);
}

TEST_F(TutorialTest, TheMapTakesEachStepUpAgainFromItsFirstHand) {
    struct Case {
        int tutorial;
        int row;  // 0: no hand
        int tutorialAfter;
    };
    // Steps 4 and 5 both resume at row 15, step 6 is moved on to 10 without a hand, and 11 is left
    // as it is.
    for (const Case c : {Case{0, 1, 0}, Case{1, 5, 1}, Case{2, 9, 2}, Case{3, 12, 3}, Case{4, 15, 4},
                         Case{5, 15, 5}, Case{6, 0, 10}, Case{10, 0, 10}, Case{11, 0, 11}}) {
        SCOPED_TRACE("Tutorial " + std::to_string(c.tutorial));
        // All cases share one test body, so the objects of the previous case have to go, or its
        // hand would still be counted.
        Engine::Reset();
        GameManager::Tutorial = c.tutorial;
        // A value other than 0 is put in first, so that the 0 found afterwards must come from the
        // map's start.
        GameManager::TutorialNoSave = 11;
        // Heroes 3 to 6 fill the team beforehand, which makes it visible when the map rewrites the
        // slots.
        GameManager::allHeroBattle = {3, 4, 5, 6};
        SelectMapController* map = OpenMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(GameManager::TutorialNoSave, 0) << "the map restarts the step";
        EXPECT_EQ(GameManager::Tutorial, c.tutorialAfter);
        if (c.row == 0) {
            EXPECT_TRUE(Hands().empty());
            continue;
        }
        TutorialController* hand = OnlyHand();
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(RowOf(hand), c.row);
        EXPECT_TRUE(hand->shown());
        const Ref<GameObject>& anchor = c.row == 1    ? map->stage1
                                        : c.row == 5  ? map->btnPub
                                        : c.row == 9  ? map->stage2
                                        : c.row == 12 ? map->btnCastle
                                                      : map->btnHero;
        ASSERT_TRUE(anchor);
        EXPECT_TRUE(Over(*hand, *anchor));
        // Step 0 empties the first slot; step 2 puts hero 0 there and leaves the second slot
        // empty.
        if (c.tutorial == 0) EXPECT_EQ(GameManager::allHeroBattle[0], -1);
        if (c.tutorial == 2) {
            EXPECT_EQ(GameManager::allHeroBattle[0], 0);
            EXPECT_EQ(GameManager::allHeroBattle[1], -1);
        }
    }
}

TEST_F(TutorialTest, AStageHandStaysOnItsIconWhileTheMapScrolls) {
    SelectMapController* map = OpenMap();
    ASSERT_NE(map, nullptr);
    TutorialController* hand = OnlyHand();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(map->CMRSelectMap);
    // The view is shifted by 2 units. A hand fixed to the view would shift with it and leave the
    // stage icon.
    map->CMRSelectMap->transform().localPosition.x += 2;
    Frames(2);
    EXPECT_TRUE(Over(*hand, *map->stage1));
    map->OnclickStage(0);
    Frames(1);
    EXPECT_TRUE(Hands().empty()) << "choosing the stage removes it";
}

TEST_F(TutorialTest, TheArrowSwingsTowardsItsTargetForEverOnEitherSide) {
    GameObject* obj = Resources::Instantiate("Tutorial");
    ASSERT_NE(obj, nullptr);
    auto* hand = obj->GetComponent<TutorialController>();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(obj->name, "Tutorial");
    Transform& arrow = hand->Arrow->transform();
    for (const int kind : {0, 1}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        // Kind 0 keeps the arrow at positive x with a mirrored sprite; kind 1 keeps it at negative
        // x, unmirrored.
        const float side = kind == 0 ? 1.0f : -1.0f;
        // Setting the arrow restarts the swing at its far end, so the second kind begins at 1.7
        // although the first stopped at 1.45.
        hand->SetArrow(kind);
        EXPECT_FLOAT_EQ(arrow.localPosition.x, side * 1.7f);
        EXPECT_FLOAT_EQ(arrow.localScale.x, kind == 0 ? -1.0f : 1.0f);
        // The arrow covers 0.5 units in half a second, from 1.7 to 1.2, so a quarter second brings
        // it halfway, to 1.45.
        Seconds(0.25);
        EXPECT_NEAR(arrow.localPosition.x, side * 1.45f, 0.03f) << "linear";
        Seconds(0.25);
        EXPECT_NEAR(arrow.localPosition.x, side * 1.2f, 0.03f);
        Seconds(0.5);
        EXPECT_NEAR(arrow.localPosition.x, side * 1.7f, 0.03f) << "and back";
        // One second has passed already, so this ends at 6.25 seconds: six full swings and a
        // quarter, which is 1.45 again.
        Seconds(5.25);
        EXPECT_NEAR(arrow.localPosition.x, side * 1.45f, 0.03f) << "for ever";
    }
}

TEST_F(TutorialTest, TheMapsHandHidesUnderAPanelThatLeavesItAndComesBackAfter) {
    SelectMapController* map = OpenMap();
    ASSERT_NE(map, nullptr);
    TutorialController* hand = OnlyHand();
    ASSERT_NE(hand, nullptr);
    // This panel is not the one the hand points to, so the hand has to hide instead of covering
    // it.
    GameObject* dragon = map->LoadResourceSelectMap("Dragon");
    ASSERT_NE(dragon, nullptr);
    Seconds(0.6);
    EXPECT_FALSE(hand->shown());
    // Hiding must cover the click box as well as the picture, or an unseen hand would catch taps
    // meant for the panel.
    EXPECT_FALSE(hand->_box->Pickable()) << "a hidden hand takes no taps";
    EXPECT_FALSE(hand->Arrow->activeSelf());
    Tap("btnclose");
    Seconds(0.6);
    // The panel must be gone before the hand is checked, since the hand stays hidden while it is
    // open.
    ASSERT_EQ(Find<MetaPanel>(), nullptr);
    EXPECT_TRUE(hand->shown());
    EXPECT_TRUE(hand->_box->Pickable());
}

TEST_F(TutorialTest, ThePlayersOwnPressOnTheCastleLeavesTheStepForTheNextMapStart) {
    GameManager::Tutorial = 3;
    // Plenty of coins let the upgrade succeed, so an unchanged step cannot be put down to a failed
    // purchase.
    GameManager::totalCoin = 1'000'000;
    SelectMapController* map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->OnclickBtnLower(SelectMapController::kPanelCastle);  // the real castle button
    Seconds(0.6);
    TutorialController* hand = OnlyHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(RowOf(hand), 13) << "the panel points at its upgrade button all the same";

    Find<SystemCastleController>()->OnclickUpgrade();  // the real upgrade button
    EXPECT_EQ(GameManager::levelCastle, 2);
    // The castle has reached level 2, but the step is still 3, because the press went to the
    // button and not through the hand.
    EXPECT_EQ(GameManager::Tutorial, 3);
    Tap("btnclose");
    Seconds(0.6);
    EXPECT_TRUE(Hands().empty());

    // The map is opened again and its pointer replaced. The unchanged step 3 brings back row 12,
    // even though the castle is already upgraded.
    map = OpenMap();  // the next start of the map
    hand = OnlyHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(RowOf(hand), 12);
    EXPECT_TRUE(Over(*hand, *map->btnCastle));
}

TEST_F(TutorialTest, TheCastleStepMovesOnThroughTheHandEvenWhenTheCoinsAreShort) {
    GameManager::Tutorial = 3;
    GameManager::totalCoin = 0;
    OpenMap();
    // Pressing the hand does the work of the button beneath it, so this opens the castle panel.
    OnlyHand()->OnclickHandtutorial();  // row 12: the castle panel
    Seconds(0.6);
    TutorialController* hand = OnlyHand();
    ASSERT_NE(hand, nullptr);
    ExpectPressesGoThroughTheHand(*hand, "btnUpgrade");
    hand->OnclickHandtutorial();  // row 13
    // The step advances although the castle stays at level 1. A player without coins would
    // otherwise be held at this row.
    EXPECT_EQ(GameManager::Tutorial, 4);
    EXPECT_EQ(GameManager::TutorialNoSave, 10);
    EXPECT_EQ(GameManager::levelCastle, 1);
    Frames(1);
    EXPECT_NE(Find<NotificeController>(), nullptr) << "the usual notice";
    hand = OnlyHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(RowOf(hand), 14);
    // The arrow kind is part of the row lookup, and row 14 uses the mirrored side for the close
    // button.
    EXPECT_EQ(hand->arrowKind(), 1);
    EXPECT_TRUE(Over(*hand, *Find<SystemCastleController>()->btnclose));
    ExpectPressesGoThroughTheHand(*hand, "btnclose");

    // The hand passes from the closing panel to the map, so time has to run before exactly one
    // hand is expected again.
    hand->OnclickHandtutorial();  // row 14: the map's hand on the hero button, as the panel closes
    Seconds(0.7);
    hand = OnlyHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(RowOf(hand), 15);
    ExpectPressesGoThroughTheHand(*hand, "btnHero");
}

TEST_F(TutorialTest, TheHandsFreeChestCostsNothingAndEndsOnStageTwo) {
    GameManager::Tutorial = 1;
    // A balance above 0 is needed to show that the chest takes nothing: it must still be 200 at
    // the end.
    GameManager::totalDiamond = 200;
    OpenMap();
    std::vector<int> rows;
    // Each tap, then time for the next screen to open (the reward view waits for its chest).
    for (const double settle : {0.6, 1.5, 0.2, 0.6}) {
        // The hand is fetched anew in each round, because the previous press has moved the
        // tutorial to another screen.
        TutorialController* hand = OnlyHand();
        ASSERT_NE(hand, nullptr) << "after rows " << testing::PrintToString(rows);
        rows.push_back(RowOf(hand));
        hand->OnclickHandtutorial();
        Seconds(settle);
    }
    EXPECT_EQ(rows, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(GameManager::totalDiamond, 200);
    EXPECT_EQ(GameManager::Tutorial, 2);
    EXPECT_EQ(GameManager::levelHero[1], 1);
    // With step 2 saved, the closing screens lead back to the map and its row 9, the hand on the
    // second stage.
    EXPECT_EQ(RowOf(OnlyHand()), 9);
}

TEST_F(TutorialTest, TheFirstBattlesHandFlashesTheEnergyBarUntilTheSkillIsPaid) {
    GameManager::Tutorial = 0;
    GameManager::stage = 0;
    // Hero 0 fights alone, and saved step 0 together with stage 0 brings up the battle's hand, row
    // 4.
    GameManager::allHeroBattle = {0, -1, -1, -1};
    SceneManager::LoadSceneImmediate("GamePlay");
    Frames(1);
    auto* ui = Find<UIGamePlayController>();
    ASSERT_NE(ui, nullptr);
    TutorialController* hand = OnlyHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(RowOf(hand), 4);
    EXPECT_TRUE(Over(*hand, *ui->pointSkillWin));
    // Here the hand's box is off, unlike on the map, so the test calls the hand's press directly.
    EXPECT_FALSE(hand->_box->Pickable()) << "the card under it takes the tap";
    EXPECT_FALSE(ui->btnPause->activeSelf());

    // With no energy the skill cannot be paid. The green channel falls to 0 for the red flash and
    // must be back at 1 within 0.3 seconds.
    ui->countMP = 0;
    hand->OnclickHandtutorial();
    EXPECT_EQ(ui->clipMP->color.g, 0) << "the energy bar flashes red";
    Seconds(0.3);
    EXPECT_EQ(ui->clipMP->color.g, 1);
    // The pointer is compared as well, so the same hand must have stayed rather than a new one
    // taking its place.
    ASSERT_EQ(OnlyHand(), hand) << "the hand stays";

    // A full bar pays for the skill. The hand then goes away, and the energy below its maximum
    // shows that the cost was taken.
    ui->countMP = ui->maxMP;
    hand->OnclickHandtutorial();
    Frames(1);
    EXPECT_TRUE(Hands().empty()) << "the skill was cast";
    EXPECT_LT(ui->countMP, ui->maxMP);
}

}  // namespace
