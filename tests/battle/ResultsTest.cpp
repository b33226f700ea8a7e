// The result panels' arithmetic and buttons, the pause panel's sound toggle, and the drops.
#include <set>
#include <string>

#include "BattleTestSupport.h"
#include "battle/AllDropController.h"
#include "battle/BulletController.h"
#include "battle/CastleController.h"
#include "battle/ItemDrop.h"
#include "battle/SoulHeroDrop.h"
#include "battle/SystemLoseController.h"
#include "battle/SystemPauseController.h"
#include "battle/SystemWinController.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

using battletest::BattleFixture;

// Checks the result panels and the drops through state they share: the static counters of
// GameManager and the item bags of DataController. A test fills those statics, creates the object
// from its prefab and runs a frame. In that frame the object reads the statics and writes its
// rewards back, so inputs have to be in place before it. The checks then compare the object's own
// fields with the change in the global totals.
class ResultsTest : public BattleFixture {
protected:
    // The three fields are set between Instantiate and the first frame because the panel does its
    // arithmetic and picks its buttons in that frame. Values assigned later would come too late
    // for the bonuses.
    SystemWinController* Win(int stage, int stars, bool first) {
        GameObject* g = Resources::Instantiate("UIGamePlay/systemWin");
        auto* w = g->GetComponent<SystemWinController>();
        w->curStage = stage;
        w->stars = stars;
        w->isFirst = first;
        Frames(1);
        return w;
    }
    // The reference is tested first, so an empty one counts as not shown instead of being
    // dereferenced.
    static bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }
    static bool Shown(const Ref<TextMesh>& t) { return t && t->gameObject().activeSelf(); }
};

TEST_F(ResultsTest, FirstClearAndBonusArithmetic) {
    struct Case {
        const char* name;
        int stage;
        bool first;
        int totem, talent12, talent15, coins, diamonds;
        int wantCoinBonus, wantDiamondShown, wantDiamondBonus;
    } cases[] = {
        {"no bonus", 4, false, 6, 0, 0, 500, 3, 0, 3, 0},
        {"first clear of stage index 0", 0, true, 6, 0, 0, 0, 0, 0, 20, 0},
        {"first clear of stage index 119", 119, true, 6, 0, 0, 0, 0, 0, 130, 0},
        {"gold totem alone", 4, false, 2, 0, 0, 333, 0, 166, 0, 0},
        {"talent and gold totem", 4, false, 2, 1, 0, 100, 0, 75, 0, 0},
        {"diamond bonus counts the first clear", 12, true, 6, 0, 2, 0, 7, 0, 37, 7},
    };
    for (const Case& c : cases) {
        // SetUp and TearDown run by hand around each row, in addition to the pair the framework
        // runs around the whole test. Without them the totals and talent levels of one row would
        // leak into the next.
        SetUp();
        GameManager::idTotem = c.totem;
        // Talent 12 feeds the coin bonus and talent 15 the diamond bonus; the visibility checks
        // below rely on the same two indices.
        GameManager::levelTalent[12] = c.talent12;
        GameManager::levelTalent[15] = c.talent15;
        GameManager::coinInStage = c.coins;
        GameManager::diamondInStage = c.diamonds;
        // Read just before the panel exists, so the differences below hold only what the panel
        // pays. The stage coins are not part of that: the first row has 500 of them and expects
        // totalCoin to stay as it was.
        const int coinsBefore = GameManager::totalCoin, diamondsBefore = GameManager::totalDiamond;
        SystemWinController* w = Win(c.stage, 3, c.first);
        // The bonus is a whole number, rounded down: 333 coins with the gold totem give 166, which
        // is half of 333 without its fraction. With talent 12 at level 1 as well, 100 coins give
        // 75.
        EXPECT_EQ(w->coinBonus, c.wantCoinBonus) << c.name;
        EXPECT_EQ(GameManager::totalCoin - coinsBefore, c.wantCoinBonus) << c.name;
        EXPECT_EQ(Shown(w->textMeshCoinBonus), c.totem == 2 || c.talent12 > 0) << c.name;
        // The diamonds shown include the first-clear reward. For stage index 12 that is 7 + 30 =
        // 37, and the bonus of 7 is taken from 37, not from the 7 collected.
        EXPECT_EQ(w->diamond, c.wantDiamondShown) << c.name;
        EXPECT_EQ(w->diamonBonus, c.wantDiamondBonus) << c.name;
        EXPECT_EQ(Shown(w->textMeshDiamondBonus), c.talent15 > 0) << c.name;
        // Integer division drops the last digit of the stage index: 0 gives 20, 12 gives 10 + 20 =
        // 30, and 119 gives 110 + 20 = 130.
        const int firstClear = c.first ? (c.stage / 10) * 10 + 20 : 0;
        EXPECT_EQ(GameManager::totalDiamond - diamondsBefore, firstClear + c.wantDiamondBonus) << c.name;
        EXPECT_EQ(w->textMeshCoin->text, std::to_string(c.coins)) << c.name;
        TearDown();
    }
}

// Next is missing where no stage follows (index 119, the mine at 120, dragon step 99) and at
// tutorial step 2. Replay is missing in the mine, in dragon mode and at that same tutorial step.
TEST_F(ResultsTest, WinButtonsByStageModeAndTutorial) {
    struct Case {
        const char* name;
        int stage, tutorial;
        bool dragon, next, replay;
    } cases[] = {
        {"normal", 30, 10, false, true, true},       {"tutorial", 1, 2, false, false, false},
        {"last stage", 119, 10, false, false, true}, {"goblin mine", 120, 10, false, false, false},
        {"dragon", 40, 10, true, true, false},       {"last dragon step", 99, 10, true, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        GameManager::Tutorial = c.tutorial;
        GameManager::isDragon = c.dragon;
        SystemWinController* w = Win(c.stage, 2, false);
        EXPECT_EQ(Shown(w->btnNext), c.next) << c.name;
        EXPECT_EQ(Shown(w->btnReplay), c.replay) << c.name;
        TearDown();
    }
}

TEST_F(ResultsTest, StarsGrowOneAfterAnother) {
    SystemWinController* w = Win(5, 3, false);
    // The frame spent in Win plus 0.55 s must stay below the third star's start at 0.6 s, and the
    // next 0.1 s must pass it. Longer steps here would blur the order of the stars.
    Seconds(0.55);
    EXPECT_GT(w->StarsLight[1]->transform().localScale.x, 0);
    EXPECT_FLOAT_EQ(w->StarsLight[2]->transform().localScale.x, 0) << "the third starts at 0.6 s";
    Seconds(0.1);
    EXPECT_GT(w->StarsLight[2]->transform().localScale.x, 0);
    Seconds(1);
    EXPECT_NEAR(w->StarsLight[2]->transform().localScale.x, 1, 1e-5);
}

TEST_F(ResultsTest, NextAndReplaySetTheStageAfterTheirDelay) {
    // An empty scene under this name gives the panel something to load, so the test can see the
    // change of scene without building the real one.
    SceneManager::Register("LoadingGamePlay", [] {});
    SystemWinController* w = Win(8, 3, false);
    // Starting from 9, a value other than the panel's own stage 8, makes the write done by the
    // replay visible.
    GameManager::stage = 9;
    w->OnclickReplay();
    w->OnclickNext();  // the first press wins
    // The two waits bracket the delay: after 0.1 s nothing has changed, after 0.25 s in total both
    // the stage and the scene have.
    Seconds(0.1);
    EXPECT_EQ(GameManager::stage, 9);
    Seconds(0.15);
    EXPECT_EQ(GameManager::stage, 8);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "LoadingGamePlay");
}

TEST_F(ResultsTest, DoublingPaysTheStageCoinsAgain) {
    GameManager::coinInStage = 0;
    SystemWinController* w = Win(5, 3, false);
    const int before = GameManager::totalCoin;
    w->DoubleGold();
    EXPECT_EQ(GameManager::totalCoin, before) << "nothing collected, nothing doubled";
    // The same panel is pressed again, so a press that found no coins must not use up the
    // doubling.
    GameManager::coinInStage = 120;
    w->DoubleGold();
    EXPECT_EQ(GameManager::totalCoin, before + 120);
    // The text shows 120 + 120 = 240 while the total rises by only 120, the second share. Size()
    // is compared after 3.1 s, by which time it has to stand at 240 too.
    EXPECT_EQ(w->textMeshCoin->text, "240");
    Seconds(3.1);
    EXPECT_EQ(w->Size(), 240);
}

// Places are 0.8 apart from -2.4 on: two items at -2.4 and -1.6, then the stones at -0.8. In this
// row the hero's number 3 has no say in the position.
TEST_F(ResultsTest, TheDropRowPlacesItemsThenSoulStones) {
    GameManager::idItemDrop = {12, 30};
    GameManager::SoulDrop[3] = 2;
    Win(5, 3, false);
    GameObject* point = Find<SystemWinController>()->pointItem.Get();
    // Two stones of one hero make a single child carrying the text "x2", so the row has three
    // children and not four.
    ASSERT_EQ(point->transform().childCount(), 3);
    EXPECT_FLOAT_EQ(point->transform().GetChild(0)->localPosition.x, -2.4f);
    EXPECT_FLOAT_EQ(point->transform().GetChild(1)->localPosition.x, -1.6f);
    EXPECT_FLOAT_EQ(point->transform().GetChild(2)->localPosition.x, -0.8f);
    EXPECT_EQ(point->transform().GetChild(0)->gameObject().GetComponent<ItemDrop>()->spriteItem->sprite(),
              "itemVenomFang");
    EXPECT_EQ(point->transform().GetChild(2)->gameObject().GetComponent<SoulHeroDrop>()->textMeshNumber->text,
              "x2");
}

// Unlike the win row, the place here comes from the hero's number: hero 10 stands at 10 * 0.8 -
// 2.4 = 5.6 even when no other stone was dropped.
TEST_F(ResultsTest, LoseRowPutsSoulStonesByHeroNumber) {
    GameManager::SoulDrop[10] = 1;
    GameObject* g = Resources::Instantiate("UIGamePlay/systemLose");
    Frames(1);
    GameObject* point = g->GetComponent<SystemLoseController>()->pointItem.Get();
    ASSERT_EQ(point->transform().childCount(), 1);
    EXPECT_FLOAT_EQ(point->transform().GetChild(0)->localPosition.x, 10 * 0.8f - 2.4f);
}

TEST_F(ResultsTest, PauseTogglesTheSoundAndHidesReplayWhereThereIsNone) {
    GameManager::isDragon = true;
    GameObject* g = Resources::Instantiate("UIGamePlay/systemPause");
    Frames(1);
    auto* p = g->GetComponent<SystemPauseController>();
    EXPECT_FALSE(p->btnReplay->activeSelf());
    EXPECT_EQ(p->spriteSound->sprite(), "soundopen");
    // The first press takes key_sound from 1 to 0 and swaps the sprite; the second must bring it
    // back to 1, which shows a toggle and not a one-way switch.
    p->OnclickBtnSound();
    EXPECT_EQ(GameManager::key_sound, 0);
    EXPECT_EQ(p->spriteSound->sprite(), "soundnot");
    p->OnclickBtnSound();
    EXPECT_EQ(GameManager::key_sound, 1);
}

TEST_F(ResultsTest, ItemDropsByQuality) {
    std::set<int> types;
    // The item type is random, so a large sample is taken to make both ends of the range turn up.
    // All drops are created first and resolved together in one frame.
    for (int i = 0; i < 200; ++i) {
        GameObject* g = Resources::Instantiate("ItemDrop", Vec3{0, 0, 0});
        g->GetComponent<ItemDrop>()->type = 1;
    }
    Frames(1);
    // A drop leaves its trace in three places: the item bag, the running item counter and the list
    // of this battle's drops. They must grow together.
    EXPECT_EQ(DataController::ItemBags.size(), 200u);
    EXPECT_EQ(GameManager::countListItem, 200);
    EXPECT_EQ(GameManager::idItemDrop.size(), 200u);
    for (size_t i = 0; i < DataController::ItemBags.size(); ++i) {
        // IDs come from the running counter, which starts at 0 here, so the item at position i has
        // ID i.
        EXPECT_EQ(DataController::ItemBags[i].ItemID, static_cast<int>(i));
        types.insert(DataController::ItemBags[i].TypeOfItem);
    }
    // The set is ordered, so its first element is the smallest type seen and its last the largest.
    EXPECT_EQ(*types.begin(), 3) << "quality 1 never gives types 0..2";
    EXPECT_EQ(*types.rbegin(), 10);
    // A quality outside 1..4 names no item type: nothing is given.
    Resources::Instantiate("ItemDrop", Vec3{0, 0, 0})->GetComponent<ItemDrop>()->type = 0;
    Frames(1);
    EXPECT_EQ(DataController::ItemBags.size(), 200u);
}

TEST_F(ResultsTest, SoulStonesGoToUnlockedHeroes) {
    GameManager::levelHero[5] = 3;
    for (int i = 0; i < 60; ++i) Resources::Instantiate("SoulHeroDrop", Vec3{0, 0, 0});
    Frames(1);
    // A sum of 60 proves two things at once: each drop gave exactly one stone, and none went to a
    // hero other than 0 and 5.
    EXPECT_EQ(GameManager::SoulDrop[0] + GameManager::SoulDrop[5], 60);
    EXPECT_GT(GameManager::SoulDrop[0], 0);
    EXPECT_GT(GameManager::SoulDrop[5], 0);
    // Hero 0 already holds 7 stones before the drops, hero 5 holds none.
    EXPECT_EQ(GameManager::soulStone[0], 7 + GameManager::SoulDrop[0]);
    EXPECT_EQ(GameManager::soulStone[5], GameManager::SoulDrop[5]);
}

TEST_F(ResultsTest, ACoinArrivingAfterTheWinStillCounts) {
    UIGamePlayController* ui = StartBattle(0);
    ui->WinStage();
    // The coin is created after WinStage, so it has to be collected while the win sequence is
    // already running.
    GameObject* coin = Resources::Instantiate("Drop/Coin", Vec3{2, -1, 0});
    coin->GetComponent<AllDropController>()->number = 9;
    const int total = GameManager::totalCoin;
    // The longest path is 0.65 + 0.35 + 0.25 = 1.25 s, which leaves a little slack within 1.4 s.
    Seconds(1.4);  // waits up to 0.65 s, flies 0.35 s, counts 0.25 s
    EXPECT_EQ(GameManager::coinInStage, 9);
    EXPECT_EQ(GameManager::totalCoin, total + 9);
    EXPECT_EQ(ui->textMeshCoinStage->text, "9");
}

}  // namespace

namespace {
using battletest::BattleFixture;
// Runs the win through a whole battle and its timed sequence, where the stars come from the
// castle's health, instead of handing a panel its values.
class WinSequenceTest : public BattleFixture {};
}  // namespace

TEST_F(WinSequenceTest, AShotInFlightAtTheLastKillCannotTakeTheStars) {
    // The castle falls to the shot if it lands; once the win has begun it must not.
    UIGamePlayController* ui = StartBattle(4);
    ASSERT_TRUE(ui && ui->castle);
    CastleController& castle = *ui->castle;
    castle.currentHealthHouse = castle.healthMaxHouse * 0.5f;  // two stars
    const float hp = castle.currentHealthHouse;
    const Vec3 at = castle.transform().position() + Vec3{1.5f, 0, 0};
    GameObject* shot = Resources::Instantiate("Bullet/orbGreen", at);
    ASSERT_TRUE(shot);
    // Far more damage than the castle has health, so a single landing would bring the lose panel
    // and not just cost a star.
    shot->GetComponent<BulletController>()->damageBl = 1000000;
    shot->GetComponent<Rigidbody2D>()->AddForce(Vec2{-1, 0} * 400.0f);
    const int diamonds = GameManager::totalDiamond;
    ui->WinStage();  // the last kill
    // Long enough for the shot to cover its 1.5 units and for the win sequence to write its
    // progress.
    Seconds(3.5);
    EXPECT_FLOAT_EQ(castle.currentHealthHouse, hp);
    EXPECT_EQ(CountNamed("systemLose"), 0);
    EXPECT_EQ(GameManager::key_star[4], 2);
    const int firstClear = GameManager::totalDiamond - diamonds;
    // Stage index 4 pays 20 for the first clear. The lower bound leaves room for other diamonds
    // the win may add.
    EXPECT_GE(firstClear, 20);

    // The first-clear reward is paid once: the next win of the stage pays no more of it.
    ui = StartBattle(4);
    const int before = GameManager::totalDiamond;
    ui->WinStage();
    Seconds(3.5);
    EXPECT_LT(GameManager::totalDiamond - before, 20);
    // The second battle is won with an undamaged castle, so its three stars replace the two stored
    // before.
    EXPECT_EQ(GameManager::key_star[4], 3);
}
