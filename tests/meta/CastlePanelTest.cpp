// The castle panel on the world map: its texts, the upgrade with its effect and notices, the
// map's castle marker, the close, and the hand of the castle tutorial step.
#include "CastleTestSupport.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/NumberText.h"
#include "meta/castle/CastleRules.h"
#include "meta/castle/SystemCastleController.h"
#include "services/NotificeController.h"

namespace {

using castletest::CastleFixture;

// Drives the castle panel on a live world map and checks both what it shows and what it writes to
// the static GameManager fields. A test sets the player's progress, calls Open(), taps buttons by
// name and compares the controller's texts with rows read from the game database. A tap runs its
// handler at once, so level and coins are checked straight after it, while notices, the closing
// panel and the expiring effect are checked only after some frames or seconds have run.
class CastlePanelTest : public CastleFixture {
protected:
    // Returns null if the map or the panel did not come up, so callers assert on the result before
    // using it. It also fills map_, which MarkerShown() and the tutorial test depend on.
    SystemCastleController* Open() {
        map_ = OpenMap();
        if (!map_) return nullptr;
        OpenPanel(*map_, 3);
        return Find<SystemCastleController>();
    }
    // An unset text reference becomes a readable mismatch instead of a null dereference that would
    // end the whole run.
    static std::string TextOf(const Ref<TextMesh>& t) { return t ? t->text : "<none>"; }
    // Needs a successful Open() first, because map_ is used unchecked. An unset marker object
    // counts as not shown.
    bool MarkerShown() const { return map_->pointRedCastle && map_->pointRedCastle->activeSelf(); }

    SelectMapController* map_ = nullptr;
};

TEST_F(CastlePanelTest, ANewPlayersPanelShowsLevelOneAndItsNextPrice) {
    SystemCastleController* c = Open();
    ASSERT_NE(c, nullptr);
    const TownGrade one = *ReadDataController::ds->GetTownGradeAtLevel(1);
    const TownGrade two = *ReadDataController::ds->GetTownGradeAtLevel(2);
    EXPECT_EQ(TextOf(c->textMeshLevelCastle), "Lv:1");
    // Slot 2 of the info texts is max hp; slot 0 of the increase texts is attack, shown as the
    // difference between two grade rows.
    EXPECT_EQ(TextOf(c->textMeshInfoCastle[2]), NumberText::Count(one.maxhp));
    EXPECT_EQ(TextOf(c->textMeshIncrease[0]), "+" + NumberText::Count(two.attack - one.attack));
    EXPECT_EQ(TextOf(c->textMeshPrice), NumberText::Count(two.gold));
    EXPECT_EQ(c->price, two.gold);
    EXPECT_TRUE(c->Next->activeSelf());
    EXPECT_TRUE(MarkerShown());
}

TEST_F(CastlePanelTest, UpgradesUntilTheStageLeadThenTheMarkerGoesOutAndNoticeZeroShows) {
    // Coins far above the first prices leave the lead over passed stages as the only thing that
    // can stop the upgrades.
    GameManager::totalCoin = 10'000'000;
    SystemCastleController* c = Open();
    ASSERT_NE(c, nullptr);
    for (int level : {2, 3, 4}) {
        Tap("btnUpgrade");
        EXPECT_EQ(GameManager::levelCastle, level);
        EXPECT_EQ(TextOf(c->textMeshLevelCastle), "Lv:" + std::to_string(level));
    }
    // No frame runs between the three taps, so effects may overlap; at least one has to be there.
    EXPECT_GE(CountNamed(SystemCastleController::kEffect), 1);
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(Find<NotificeController>(), nullptr);

    const int coins = GameManager::totalCoin;
    // With no stage passed the castle stops at level 4, so this fourth tap must change neither
    // level nor coins.
    Tap("btnUpgrade");
    EXPECT_EQ(GameManager::levelCastle, 4);
    EXPECT_EQ(GameManager::totalCoin, coins);
    Frames(1);
    const NotificeController* notice = Find<NotificeController>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->type, 0);
    ASSERT_TRUE(notice->textmesh);
    EXPECT_EQ(notice->textmesh->text, "You can upgrade your castle after passed 1 level!");
    Seconds(1.0);
    EXPECT_EQ(CountNamed(SystemCastleController::kEffect), 0) << "the effect removes itself";
}

TEST_F(CastlePanelTest, TooFewCoinsShowNoticeFive) {
    // Level 1 is still within the stage lead, so the refusal comes from the coins and shows notice
    // 5, not 0.
    GameManager::totalCoin = 0;
    SystemCastleController* c = Open();
    ASSERT_NE(c, nullptr);
    Tap("btnUpgrade");
    Frames(1);
    EXPECT_EQ(GameManager::levelCastle, 1);
    const NotificeController* notice = Find<NotificeController>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->type, 5);
    EXPECT_EQ(CountNamed(SystemCastleController::kEffect), 0);
}

TEST_F(CastlePanelTest, TheLastLevelHidesTheNextPartAndTheMarker) {
    GameManager::levelCastle = 99;
    GameManager::key_stage = 120;
    // Exactly the price of level 100, so the purchase must leave 0. The database has to be open
    // before the map is, since the price is read here.
    GameManager::totalCoin = PriceOfLevel(100);
    SystemCastleController* c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(MarkerShown());
    Tap("btnUpgrade");
    EXPECT_EQ(GameManager::levelCastle, 100);
    EXPECT_EQ(GameManager::totalCoin, 0);
    EXPECT_EQ(TextOf(c->textMeshPrice), "Max level");
    EXPECT_FALSE(c->Next->activeSelf());
    for (const auto& t : c->textMeshIncrease) EXPECT_EQ(TextOf(t), "+0");
    // 120 passed stages would still allow more levels; the marker goes out because level 100 is
    // the top.
    EXPECT_FALSE(MarkerShown());
    ExpectFinished("btnUpgrade");
    EXPECT_FALSE(c->textMeshPrice->gameObject().activeSelf());
}

TEST_F(CastlePanelTest, CloseShrinksThePanelAwayOnce) {
    ASSERT_NE(Open(), nullptr);
    Tap("btnclose");
    // The button still exists while the panel shrinks but takes no taps, so the close cannot be
    // started twice.
    EXPECT_FALSE(FindNamed("btnclose")->GetComponent<ClickArea>()->Pickable());
    Seconds(0.6);
    EXPECT_EQ(Find<SystemCastleController>(), nullptr);
}

TEST_F(CastlePanelTest, TheTutorialHandGoesFromUpgradeToCloseToTheHeroButton) {
    // Must come before Open(), because the map and the panel create their hands from this resource
    // as they appear.
    RegisterHand();
    GameManager::Tutorial = 3;
    SystemCastleController* c = Open();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->_tutorial);
    EXPECT_EQ(CountNamed("Tutorial"), 1) << "the map's own hand went when the panel opened";
    const Vec3 onUpgrade = c->_tutorial->transform().position();
    const Vec3 upgrade = c->btnUpgrade->transform().position();
    EXPECT_NEAR(onUpgrade.x, upgrade.x, 1e-4);
    EXPECT_NEAR(onUpgrade.y, upgrade.y, 1e-4);
    EXPECT_FLOAT_EQ(onUpgrade.z, -2);

    GameManager::Tutorial = 4;  // what the hand's tap sets before pressing the button
    Tap("btnUpgrade");
    EXPECT_EQ(GameManager::levelCastle, 2);
    // Read again from the controller after the tap, so the check holds whether the hand was moved
    // or replaced.
    ASSERT_TRUE(c->_tutorial);
    const Vec3 onClose = c->_tutorial->transform().position();
    const Vec3 close = c->btnclose->transform().position();
    EXPECT_NEAR(onClose.x, close.x, 1e-4);
    EXPECT_NEAR(onClose.y, close.y, 1e-4);

    Tap("btnclose");
    Seconds(0.6);
    EXPECT_EQ(Find<SystemCastleController>(), nullptr);
    ASSERT_TRUE(map_->_tutorial);
    const Vec3 onHero = map_->_tutorial->transform().position();
    EXPECT_NEAR(onHero.x, map_->btnHero->transform().position().x, 1e-4);
    EXPECT_EQ(CountNamed("Tutorial"), 1);
}

TEST_F(CastlePanelTest, NoHandOutsideTheCastleStepOrWithoutTheHandResource) {
    GameManager::Tutorial = 3;  // the resource "Tutorial" is not registered
    SystemCastleController* c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->_tutorial);
    // Upgrade and close must work with an empty hand reference, even at the tutorial step where a
    // hand would be shown.
    Tap("btnUpgrade");
    Tap("btnclose");
    Seconds(0.6);
    EXPECT_EQ(Find<SystemCastleController>(), nullptr);
}

}  // namespace
