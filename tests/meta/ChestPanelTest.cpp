// The chest panel and its reward view on the world map: the tutorial's free chest and its
// hands, the ten-draw's layout and timing, draw again, refusals, a reveal cut short by leaving
// the scene, the banners, and the item purchase with its view.
#include "ChestTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "meta/chest/BonusChestController.h"
#include "meta/chest/BonusGetItemController.h"
#include "meta/chest/ChestRules.h"
#include "meta/chest/ItemBonus.h"
#include "meta/chest/ItemGet.h"
#include "meta/chest/SystemChestController.h"
#include "services/NotificeController.h"

namespace {

using chesttest::ChestFixture;

// Plays the chest panel, its reward view and the item purchase on a live map, checking that
// payment and rewards are booked at the tap while the reveal only displays them. Open() brings up
// the map and the panel; a tap on a draw button then creates the view, whose progress is followed
// by counting the reward objects as time is stepped forward. Progress has to be set before the
// tap, because the tutorial step decides whether a draw is scripted or random. Closing the view
// returns control to the panel, and closing the panel returns it to the map.
class ChestPanelTest : public ChestFixture {
protected:
    // The 0.6 s let the opening animation end before a test taps. Null means that the map or the
    // panel is missing.
    SystemChestController* Open() {
        map_ = OpenMap();
        if (!map_) return nullptr;
        map_->LoadResource(SelectMapController::kPanelChests);
        Seconds(0.6);
        return Find<SystemChestController>();
    }
    // Compares world positions in x and y; the hand keeps its own depth of -2 whatever the
    // anchor's is. A failed ASSERT in here leaves only this helper, and the calling test goes on.
    static void ExpectAt(const Ref<GameObject>& hand, const GameObject* anchor) {
        ASSERT_TRUE(hand);
        ASSERT_NE(anchor, nullptr);
        const Vec3 h = hand->transform().position(), a = anchor->transform().position();
        EXPECT_NEAR(h.x, a.x, 1e-4);
        EXPECT_NEAR(h.y, a.y, 1e-4);
        EXPECT_FLOAT_EQ(h.z, -2);
    }
    // One ItemBonus exists for each revealed reward, so this count tells how far the reveal has
    // come.
    static int Shown() { return Count<ItemBonus>(); }

    SelectMapController* map_ = nullptr;
};

TEST_F(ChestPanelTest, TheTutorialChestIsFreeGivesHeroOneAndWalksTheHandToStageTwo) {
    RegisterHand();
    GameManager::Tutorial = 1;
    // 200 would cover the normal price of 180, so an unchanged balance proves that the chest was
    // free and not merely unaffordable.
    GameManager::totalDiamond = 200;
    SystemChestController* panel = Open();
    ASSERT_NE(panel, nullptr);
    ExpectAt(panel->_tutorial, FindNamed("btnOne"));

    ASSERT_TRUE(Tap("btnOne"));
    EXPECT_EQ(GameManager::totalDiamond, 200);
    EXPECT_EQ(GameManager::levelHero[1], 1) << "granted with the draw, before any reveal";
    EXPECT_EQ(GameManager::Tutorial, 2);
    EXPECT_FALSE(panel->_tutorial);
    // Covers the chest's opening of 0.9 s and the first reveal step of 0.15 s, 1.05 s together.
    Seconds(1.2);
    auto* view = Find<BonusChestController>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Shown(), 1);
    EXPECT_EQ(Find<ItemBonus>()->textMesh->text, "Dwarf");
    ASSERT_TRUE(view->_tutorial);
    EXPECT_NEAR(view->_tutorial->transform().position().y, -0.3f, 1e-4);

    // Closing the view hands the tutorial back to the panel, whose hand now points at its close
    // button; closing the panel passes it on to the map.
    ASSERT_TRUE(Tap("Point"));
    Frames(1);
    EXPECT_EQ(Find<BonusChestController>(), nullptr);
    ExpectAt(panel->_tutorial, panel->btnclose.Get());
    ASSERT_TRUE(Tap("btnclose"));
    Seconds(0.6);
    EXPECT_EQ(Find<SystemChestController>(), nullptr);
    ExpectAt(map_->_tutorial, map_->stage2.Get());
}

TEST_F(ChestPanelTest, ATenDrawPaysAndGrantsAtOnceThenRevealsTenInTwoRows) {
    // Step 11 lies past both scripted chests, at steps 1 and 10, so the draw is random.
    GameManager::Tutorial = 11;
    GameManager::totalDiamond = 1500;
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Tap("btnTen"));
    auto* view = Find<BonusChestController>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->draw().size(), 10u);
    // The draw is random, so the expected balance is built from the view's own list: 1500 - 1500
    // plus whatever diamonds were drawn.
    int diamonds = 0;
    for (const auto& r : view->draw())
        if (r.type == ChestRules::kTypeDiamond) diamonds += r.amount;
    EXPECT_EQ(GameManager::totalDiamond, diamonds) << "1500 paid, every diamond reward already in";

    // The chest bursts open first; then one reward every 0.15 s.
    int frames = 0;
    while (Shown() == 0 && frames < 300) Frames(1), ++frames;
    ASSERT_GT(Shown(), 0);
    ASSERT_TRUE(view->skeletonChest && view->skeletonChest->valid());
    // The loop gives up after 300 frames, so a reveal that never starts fails instead of hanging.
    // The small epsilon absorbs rounding in the frame sum.
    EXPECT_GE(frames * kFrame, 0.9 + 0.15 - 1e-6) << "the chest's opening, then the first step";
    EXPECT_EQ(view->skeletonChest->CurrentName(0), "attack2");
    // Neither draw-again nor the closing tap is available during the reveal; both come back once
    // all ten rewards are out.
    EXPECT_FALSE(view->Btn->activeSelf());
    EXPECT_FALSE(Tappable("Point"));
    for (int n = 2; n <= 10; ++n) {
        Seconds(0.15);
        EXPECT_EQ(Shown(), n);
    }
    Frames(2);
    for (int i = 0; i < 10; ++i) {
        GameObject* r = FindNamed("Reward" + std::to_string(i));
        ASSERT_NE(r, nullptr);
        const Vec3 p = r->transform().localPosition, want = BonusChestController::TenDrawPosition(i);
        EXPECT_FLOAT_EQ(p.x, want.x);
        EXPECT_FLOAT_EQ(p.y, want.y);
    }
    // Fixed numbers as well, because the loop above compares with the layout function itself and
    // would not notice a change inside it.
    EXPECT_FLOAT_EQ(BonusChestController::TenDrawPosition(0).x, -3);
    EXPECT_FLOAT_EQ(BonusChestController::TenDrawPosition(9).x, 3);
    EXPECT_FLOAT_EQ(BonusChestController::TenDrawPosition(5).y, -0.9f);
    EXPECT_TRUE(view->Btn->activeSelf());
    EXPECT_EQ(view->textMeshPrice->text, "1,500");
    EXPECT_EQ(view->textMeshBtn->text, "Ten Times");
    EXPECT_TRUE(Tappable("Point"));
}

TEST_F(ChestPanelTest, LeavingTheSceneMidRevealLosesNothing) {
    GameManager::Tutorial = 11;
    GameManager::totalDiamond = 1500;
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Tap("btnTen"));
    // Taken after the tap, so these values already contain the whole draw. If the reveal granted
    // anything itself, the numbers after the scene change would differ.
    const int coins = GameManager::totalCoin, diamonds = GameManager::totalDiamond;
    const auto stones = GameManager::soulStone;
    const auto heroes = GameManager::levelHero;
    Seconds(1.1);  // a few rewards shown, most not yet
    // The two bounds make sure that the scene change really falls in the middle of the reveal.
    ASSERT_GT(Shown(), 0);
    ASSERT_LT(Shown(), 10);
    SceneManager::LoadSceneImmediate("SelectMap");
    Frames(2);
    EXPECT_EQ(Find<BonusChestController>(), nullptr);
    EXPECT_EQ(GameManager::totalCoin, coins);
    EXPECT_EQ(GameManager::totalDiamond, diamonds);
    EXPECT_EQ(GameManager::soulStone, stones);
    EXPECT_EQ(GameManager::levelHero, heroes);
}

TEST_F(ChestPanelTest, DrawAgainPaysAndDrawsAnewOrClosesWithNoticeSix) {
    GameManager::Tutorial = 11;
    // Enough for exactly two single draws at 180, so the third one has to be refused.
    GameManager::totalDiamond = 360;
    ASSERT_NE(Open(), nullptr);
    Random::Script({0, 0, 0, 0});  // coins of tier 0, twice
    ASSERT_TRUE(Tap("btnOne"));
    Seconds(1.2);
    ASSERT_EQ(Shown(), 1);
    EXPECT_EQ(Find<ItemBonus>()->textMesh->text, "100,000");
    // Read after the first draw was booked, so the later difference of 100,000 belongs to the
    // second draw alone.
    const int coins = GameManager::totalCoin;
    ASSERT_TRUE(Tap("Btn"));
    EXPECT_EQ(GameManager::totalDiamond, 0);
    EXPECT_EQ(GameManager::totalCoin, coins + 100000);
    Frames(1);
    EXPECT_EQ(Shown(), 0) << "the last draw's reward goes";
    Seconds(1.2);
    EXPECT_EQ(Shown(), 1);

    // With 0 diamonds left, draw-again closes the view and shows notice 6, but the chest panel
    // beneath stays open.
    ASSERT_TRUE(Tap("Btn"));
    Frames(1);
    EXPECT_EQ(Find<BonusChestController>(), nullptr);
    const NotificeController* notice = Find<NotificeController>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->type, 6);
    EXPECT_NE(Find<SystemChestController>(), nullptr);
}

TEST_F(ChestPanelTest, TooFewDiamondsOpenNothing) {
    GameManager::Tutorial = 11;
    // One diamond short of a single draw.
    GameManager::totalDiamond = 179;
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Tap("btnOne"));
    ASSERT_TRUE(Tap("btnTen"));
    Frames(1);
    EXPECT_EQ(Find<BonusChestController>(), nullptr);
    EXPECT_EQ(GameManager::totalDiamond, 179);
    ASSERT_NE(Find<NotificeController>(), nullptr);
    EXPECT_EQ(Find<NotificeController>()->type, 6);
}

TEST_F(ChestPanelTest, TheBannersTakeTurnsEveryThreeSeconds) {
    SystemChestController* c = Open();
    ASSERT_NE(c, nullptr);
    // The banner on show sits at x 0 and the others wait at -7 and 7. After the second switch
    // banner 1 is found at 7, ready to come round again, and after 9 s the cycle is back at its
    // start.
    EXPECT_FLOAT_EQ(c->BGHero1->transform().localPosition.x, 0);
    Seconds(3.0);
    EXPECT_FLOAT_EQ(c->BGHero2->transform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(c->BGHero1->transform().localPosition.x, -7);
    EXPECT_FLOAT_EQ(c->BGHero3->transform().localPosition.x, 7);
    EXPECT_FLOAT_EQ(c->curPage->transform().localPosition.x, 0);
    Seconds(3.0);
    EXPECT_FLOAT_EQ(c->BGHero3->transform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(c->BGHero1->transform().localPosition.x, 7);
    EXPECT_FLOAT_EQ(c->curPage->transform().localPosition.x, 0.2f);
    Seconds(3.0);
    EXPECT_FLOAT_EQ(c->BGHero1->transform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(c->curPage->transform().localPosition.x, -0.2f);
}

TEST_F(ChestPanelTest, TheItemPurchaseCreatesSixItemsAtOnceAndShowsThem) {
    // The purchase costs 3000, and the 100 left over make the second attempt at the end fail.
    GameManager::totalDiamond = 3100;
    map_ = OpenMap();
    ASSERT_NE(map_, nullptr);
    map_->OnclickTakeItem();
    Seconds(0.6);
    ASSERT_TRUE(Tap("btnGetItem"));
    EXPECT_EQ(GameManager::totalDiamond, 100);
    // All six items are in the bag before the view has revealed them.
    ASSERT_EQ(DataController::ItemBags.size(), 6u);
    auto* view = Find<BonusGetItemController>();
    ASSERT_NE(view, nullptr);
    Seconds(2.5);
    ASSERT_EQ(Count<ItemGet>(), 6);
    for (int i = 0; i < 6; ++i) {
        GameObject* obj = FindNamed("Item" + std::to_string(i));
        ASSERT_NE(obj, nullptr);
        const auto* g = obj->GetComponent<ItemGet>();
        // Object "Item" plus i must show bag entry i, so type, name, icon id, sprite and position
        // are all checked against the same index.
        EXPECT_EQ(g->type, DataController::ItemBags[static_cast<size_t>(i)].TypeOfItem);
        EXPECT_LT(g->type, 19);
        EXPECT_EQ(g->textMesh->text, GameManager::nameWeapon[static_cast<size_t>(g->type)]);
        ASSERT_TRUE(g->icon);
        EXPECT_EQ(g->icon->Items.ItemID, DataController::ItemBags[static_cast<size_t>(i)].ItemID);
        EXPECT_EQ(g->spriteItem->sprite(), ItemGet::nameSpriteWeapon[static_cast<size_t>(g->type)]);
        EXPECT_FLOAT_EQ(obj->transform().localPosition.x, BonusGetItemController::ItemPosition(i).x);
    }
    ASSERT_TRUE(Tap("Point"));
    Frames(1);
    EXPECT_EQ(Find<BonusGetItemController>(), nullptr);
    // The button is free again once the view is gone. This purchase is refused with a notice and
    // the bag stays at six.
    ASSERT_TRUE(Tap("btnGetItem"));
    Frames(1);
    ASSERT_NE(Find<NotificeController>(), nullptr);
    EXPECT_EQ(DataController::ItemBags.size(), 6u);
}

}  // namespace
