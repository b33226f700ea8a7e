// The equipment screens on the world map: the panel's rows, the hero screen, the bag, taking off,
// the occupied-slot release, and the upgrade panel with its picker, notices and roll.
#include "EquipTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "meta/equipment/BagItemUpgradeController.h"
#include "meta/equipment/HeroesItemController.h"
#include "meta/equipment/InfoEquipItemController.h"
#include "meta/equipment/InfoItemController.h"
#include "meta/equipment/ItemScroll.h"
#include "meta/equipment/SystemBagItemController.h"
#include "meta/equipment/SystemItemController.h"
#include "meta/equipment/SystemUpgradeItemController.h"
#include "services/NotificeController.h"
#include "state/Progress.h"

namespace {

using equiptest::EquipFixture;
using equiptest::Own;
using equiptest::Owned;
namespace R = EquipmentRules;

// Walks the equipment screens by tapping objects by name, then checks two things side by side:
// what the controllers display and what the stored bags and slots hold. The fixture starts every
// test with a special item in hero 0's first slot, so there is something to show, take off or
// replace. Screens stack in a fixed order: the panel opens the hero screen, and that opens a bag
// or the upgrade panel, which opens its picker. Item and currency state is static, so a test sets
// it up before opening the screen that reads it. Simulated time runs between an opening tap and
// the lookup of the new screen.
class EquipPanelTest : public EquipFixture {
protected:
    /// Hero 0 owned with a special item worn; hero 2 owned, the others locked.
    void SetUp() override {
        // The base set-up goes first, so that hero levels and items are added to the store it
        // prepares.
        EquipFixture::SetUp();
        GameManager::levelHero[2] = 3;
        // Type 6 belongs to band 1, which fits slot index 0 alone. Level 7 gives two stars of the
        // second kind, values the tests below rely on.
        worn_ = Own(6, 7);
        ASSERT_TRUE(R::Equip(Progress::Live(), 0, 0, worn_));
    }
    // Gives null when the panel did not open, so callers assert on the result before using it.
    SystemItemController* Panel() {
        OpenEquipment();
        return Find<SystemItemController>();
    }
    // Goes through the panel, because the hero screen is reached by tapping a row there. The
    // result is null if the panel is missing or if the row opened nothing, as with a locked hero.
    InfoEquipItemController* HeroScreen(int h) {
        if (!Panel()) return nullptr;
        Tap("HeroRow" + std::to_string(h));
        Seconds(0.6);
        return Find<InfoEquipItemController>();
    }
    /// The icon directly under a row's or screen's slot holder, or none.
    static InfoItemController* IconIn(const Ref<GameObject>& holder) {
        // An unset or already destroyed holder counts as having no icon.
        if (!holder) return nullptr;
        for (int i = 0; i < holder->transform().childCount(); ++i) {
            GameObject& c = holder->transform().GetChild(i)->gameObject();
            // After a redraw the old icon may still hang under the holder while it waits to be
            // destroyed. Without this check the search could return that one instead of its
            // replacement, or find an icon in a slot just emptied.
            if (!c.isDestroying())
                if (auto* icon = c.GetComponent<InfoItemController>()) return icon;
        }
        return nullptr;
    }
    /// Presses this very button (names repeat down a stack of panels).
    static void Press(GameObject* button) {
        // A failed ASSERT in this helper returns from the helper alone; the calling test carries
        // on with its next statement.
        ASSERT_NE(button, nullptr);
        auto* area = button->GetComponent<ClickArea>();
        // The button must be open to a real tap before its callback is run directly, otherwise the
        // test could press something a player cannot reach.
        ASSERT_TRUE(area && area->Pickable() && area->onClick);
        area->onClick(*button);
        Frames(1);
    }
    /// The type of the newest notice shown, or -1.
    static int NoticeType() {
        // Each match overwrites the previous one, so the last live notice in the engine's object
        // order decides the result.
        int type = -1;
        for (const auto& obj : Engine::Objects())
            if (!obj->isDestroying())
                if (const auto* n = obj->GetComponent<NotificeController>()) type = n->type;
        return type;
    }
    int worn_ = -1;
};

TEST_F(EquipPanelTest, RowsShowEachOwnedHerosItemsAndLockedHerosNoSlots) {
    // Type 20 is in band 3, so it goes in any slot but the first; index 4 gives hero 2 an icon of
    // the small kind.
    const int ring = Own(20, 12);
    ASSERT_TRUE(R::Equip(Progress::Live(), 2, 4, ring));
    SystemItemController* panel = Panel();
    ASSERT_NE(panel, nullptr);
    HeroesItemController* elf = panel->HeroesItemCon[0].Get();
    ASSERT_NE(elf, nullptr);
    EXPECT_EQ(elf->textMeshNameHero->text, "Elf");
    EXPECT_EQ(elf->textMeshLevel->text, "1");
    const InfoItemController* special = IconIn(elf->BG_Item[0]);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->Items.ItemID, worn_);
    EXPECT_EQ(special->spriteBG->sprite(), "equipmentbg1");
    // Levels 6 to 10 use eStar2, and level 7 is the second step of that group, so indices 0 and 1
    // show and index 2 is hidden.
    EXPECT_EQ(special->star[1]->sprite(), "eStar2");
    EXPECT_FALSE(special->star[2]->gameObject().activeSelf()) << "level 7: two stars";
    EXPECT_FLOAT_EQ(special->spriteBG->size.x, 1.0f) << "slot 1 keeps the full look";

    HeroesItemController* hunter = panel->HeroesItemCon[2].Get();
    const InfoItemController* small = IconIn(hunter->BG_Item[4]);
    ASSERT_NE(small, nullptr);
    // Icons outside the first slot are shrunk, and their star row is scaled and moved separately
    // to match.
    EXPECT_FLOAT_EQ(small->spriteBG->size.x, InfoItemController::kSmallScale);
    EXPECT_FLOAT_EQ(small->systemStar->transform().localScale.x, 0.9f);
    EXPECT_FLOAT_EQ(small->systemStar->transform().localPosition.y, -0.13f);

    // SetUp gives hero 1 no level, so its row has every slot background switched off.
    HeroesItemController* locked = panel->HeroesItemCon[1].Get();
    for (const Ref<GameObject>& bg : locked->BG_Item) EXPECT_FALSE(bg->activeSelf());

    Tap("HeroRow1");
    // The same wait as in HeroScreen, so that a screen opened by mistake would have had time to
    // appear.
    Seconds(0.6);
    EXPECT_EQ(Find<InfoEquipItemController>(), nullptr) << "a locked hero opens nothing";
}

TEST_F(EquipPanelTest, TheHeroScreenShowsTheHeroAndTheTappedItem) {
    // Two hero stars fill indices 0 and 1; index 2 is the first to show the empty sprite.
    GameManager::levelStarHero[0] = 2;
    InfoEquipItemController* screen = HeroScreen(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->idHr, 0);
    EXPECT_EQ(screen->textMeshLevel->text, "Level : 1");
    EXPECT_EQ(screen->textMeshName->text, "Elf");
    EXPECT_EQ(screen->stars[1]->sprite(), "starCard");
    EXPECT_EQ(screen->stars[2]->sprite(), "notstar");
    // The card half is never empty: the first worn item's card shows from the start.
    EXPECT_TRUE(screen->Info->activeSelf());
    EXPECT_FALSE(screen->Hint->activeSelf());

    // SlotItem0 is the icon of the worn item and shows its details, whereas tapping an empty Slot
    // object opens a bag.
    Tap("SlotItem0");
    EXPECT_TRUE(screen->Info->activeSelf());
    EXPECT_TRUE(screen->Selected->activeSelf());
    EXPECT_EQ(screen->indexPos, 0);
    EXPECT_EQ(screen->infoBox.textMeshNameItemInfo->text, "Beastcaller Horn");
    // The expected text is built from the level 7 table row, so a change to the table's numbers
    // does not break this check.
    const EquipmentBase row = *ReadDataController::ds->GetEquipmentBaseAtLevel(7);
    EXPECT_EQ(screen->infoBox.textMeshDesItemInfo->text, R::Description(6, row));
    EXPECT_EQ(screen->infoBox.starsInfo[0]->sprite(), "eStar2");
}

TEST_F(EquipPanelTest, OnlyTheTopPanelShowsItsCloseButton) {
    // The shield of the panel on top takes every tap, so a close button left showing beneath it
    // would do nothing.
    Ref<InfoEquipItemController> screen(HeroScreen(0));
    // The screen is held in a Ref because it is destroyed later in the test; a raw pointer would
    // dangle there, while the Ref turns false.
    ASSERT_TRUE(screen);
    SystemItemController* panel = Find<SystemItemController>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->btnclose->activeSelf());
    EXPECT_TRUE(screen->btnclose->activeSelf());

    Tap("Slot1");
    Seconds(0.6);
    auto* bag = Find<SystemBagItemController>();
    ASSERT_NE(bag, nullptr);
    EXPECT_FALSE(screen->btnclose->activeSelf());
    // Pressed through the bag's own reference, since a lookup by name could find the close button
    // of a panel underneath.
    Press(bag->btnclose.Get());
    Seconds(0.1);
    EXPECT_EQ(Find<SystemBagItemController>(), nullptr);
    EXPECT_TRUE(screen->btnclose->activeSelf());

    Press(screen->btnclose.Get());
    Seconds(0.7);
    EXPECT_FALSE(screen);
    // The close button returns one level at a time: closing the bag restored the hero screen's,
    // and closing the hero screen restores the panel's.
    EXPECT_TRUE(panel->btnclose->activeSelf());
}

TEST_F(EquipPanelTest, TheBagOfASlotListsItsBandsFreeItemsInGridOrderAndWearsTheChosenOne) {
    // Type 3 is free too, but it is band 1 and must stay out of the bag for slot index 2. The five
    // below are of bands 2 to 4 and all fit.
    const int special = Own(3);
    const std::vector<int> band = {Own(11), Own(22), Own(30), Own(15), Own(34)};
    InfoEquipItemController* screen = HeroScreen(0);
    ASSERT_NE(screen, nullptr);
    Tap("Slot2");
    Seconds(0.6);
    SystemBagItemController* bag = Find<SystemBagItemController>();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->typeBox, 2);
    EXPECT_EQ(bag->count, 5);
    // Icon names count from zero, so five items end at BagItem4.
    EXPECT_EQ(CountNamed("BagItem5"), 0);
    GameObject* fifth = FindNamed("BagItem4");
    ASSERT_NE(fifth, nullptr);
    // The grid has four columns with a pitch of 1.2. Index 4 starts the second row: x is 0.6 and y
    // is -0.6 - 1.2 = -1.8.
    EXPECT_FLOAT_EQ(fifth->transform().localPosition.x, 0.6f);
    EXPECT_FLOAT_EQ(fifth->transform().localPosition.y, -1.8f);
    EXPECT_EQ(fifth->GetComponent<InfoItemController>()->Items.ItemID, band[4]);

    // Tapping an icon only selects it; the slot and the item's mark change when btnEquipItem is
    // tapped.
    Tap("BagItem1");
    EXPECT_EQ(bag->id, band[1]);
    EXPECT_TRUE(bag->Info->activeSelf());
    Tap("btnEquipItem");
    EXPECT_EQ(R::SlotItem(Progress::Live(), 0, 2), band[1]);
    EXPECT_EQ(Owned(band[1]).isUse, 1);
    EXPECT_EQ(Owned(special).isUse, 0);
    // One more frame lets the closed bag go away before the lookup.
    Frames(1);
    EXPECT_EQ(Find<SystemBagItemController>(), nullptr) << "the bag closed";
    ASSERT_NE(IconIn(screen->BG_Item[2]), nullptr);
    EXPECT_EQ(IconIn(screen->BG_Item[2])->Items.ItemID, band[1]);
    const SystemItemController* panel = Find<SystemItemController>();
    ASSERT_NE(IconIn(panel->HeroesItemCon[0]->BG_Item[2]), nullptr) << "the hero's row is redrawn";
}

TEST_F(EquipPanelTest, AnEmptyBagShowsAnEmptyGridThatCanOnlyBeClosed) {
    Own(4);  // a special item: not for slot 4
    // Both owned items are band 1, so the bag for slot index 3 has nothing to list.
    ASSERT_NE(HeroScreen(0), nullptr);
    Tap("Slot3");
    Seconds(0.6);
    SystemBagItemController* bag = Find<SystemBagItemController>();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->count, 0);
    EXPECT_EQ(CountNamed("BagItem0"), 0);
    EXPECT_TRUE(FindNamed("Empty")->activeSelf());
    // Checked in the hierarchy, so the button counts as hidden whether it or a parent is switched
    // off.
    EXPECT_FALSE(FindNamed("btnEquipItem")->activeInHierarchy());
    bag->btnclose->GetComponent<ClickArea>()->onClick(*bag->btnclose);
    Frames(1);
    EXPECT_EQ(Find<SystemBagItemController>(), nullptr);
    EXPECT_EQ(R::SlotItem(Progress::Live(), 0, 3), -1);
}

TEST_F(EquipPanelTest, ALongBagScrollsByDragAndADragIsNoTap) {
    // Headless tests run without a window; the input phase is ours to add.
    if (!Engine::GetSystem<InputSystem>()) Engine::AddSystem(std::make_unique<InputSystem>(false));
    // Clears pointer state from earlier tests, which could otherwise mix with the injected drag.
    Input::Reset();
    // Types run from 11 to 30 and then 11 and 12 again, so all 22 fit slot index 1.
    for (int i = 0; i < 22; ++i) Own(11 + i % 20);
    ASSERT_NE(HeroScreen(0), nullptr);
    Tap("Slot1");
    Seconds(0.6);
    SystemBagItemController* bag = Find<SystemBagItemController>();
    ASSERT_NE(bag, nullptr);
    ASSERT_EQ(bag->count, 22);
    ItemScroll* scroll = bag->Scroll.Get();
    // Twenty-two items in rows of four take six rows, the last holding two, for a length of 7.2.
    EXPECT_FLOAT_EQ(scroll->contentLength, 1.2f * 6);
    // The window is 4.8 high, or four rows, so BagItem15 is the last icon that starts out visible.
    EXPECT_TRUE(FindNamed("BagItem15")->activeSelf());
    EXPECT_FALSE(FindNamed("BagItem16")->activeSelf()) << "the fifth row is below the window";

    // Press on an icon, drag the grid up by a row and a half, release on another icon.
    const Vec3 start = FindNamed("BagItem13")->transform().position();
    // Injected pointers are in screen space, so both ends of the drag are converted from world
    // positions.
    const Vec2 from = Camera::MainWorldToScreen(start);
    const Vec2 to = Camera::MainWorldToScreen(start + Vec3{0, 1.8f, 0});
    const int shownBefore = bag->id;  // the first item, shown from the start
    EXPECT_NE(shownBefore, -1);
    // Events are booked for coming frames: the press on f, six moves after it, the release on f +
    // 7. Frames(10) plays all eight with two to spare.
    const auto f = Time::frameCount + 1;
    Input::InjectPointer(f, from, true);
    // The sixth step lands exactly on the end point, so the release there adds no further
    // movement.
    for (int i = 1; i <= 6; ++i) Input::InjectPointer(f + i, from + (to - from) * (i / 6.0f), true);
    Input::InjectPointer(f + 7, to, false);
    Frames(10);
    EXPECT_FLOAT_EQ(scroll->offset(), 1.8f);
    // At offset 1.8 the window covers 1.8 to 6.6 of the content. The first row ends at 1.2 and is
    // hidden; the fifth spans 4.8 to 6.0 and shows.
    EXPECT_FALSE(FindNamed("BagItem0")->activeSelf()) << "the first row left the window";
    EXPECT_TRUE(FindNamed("BagItem16")->activeSelf());
    EXPECT_EQ(bag->id, shownBefore) << "the release ending the drag chose nothing";

    scroll->SetOffset(100);
    // The offset is clamped to content length minus window height: 7.2 - 4.8 = 2.4.
    EXPECT_FLOAT_EQ(scroll->offset(), 1.2f * 6 - 4.8f) << "no further than the last row";
    // Input is static, so it is cleared again for the tests that follow.
    Input::Reset();
}

TEST_F(EquipPanelTest, TakeOffEmptiesTheSlotAndTheItemReturnsToItsBag) {
    InfoEquipItemController* screen = HeroScreen(0);
    ASSERT_NE(screen, nullptr);
    Tap("SlotItem0");
    Tap("btnTakeOff");
    // Taking off has to agree in four places: the slot entry, the item's mark, the hero screen's
    // icon and the icon in the hero's row.
    EXPECT_EQ(R::SlotItem(Progress::Live(), 0, 0), -1);
    EXPECT_EQ(Owned(worn_).isUse, 0);
    EXPECT_FALSE(screen->Info->activeSelf());
    EXPECT_EQ(IconIn(screen->BG_Item[0]), nullptr);
    EXPECT_EQ(IconIn(Find<SystemItemController>()->HeroesItemCon[0]->BG_Item[0]), nullptr);

    // With the icon gone, a tap on the slot itself opens its bag, where the freed item is the sole
    // band 1 entry.
    Tap("Slot0");
    Seconds(0.6);
    ASSERT_NE(FindNamed("BagItem0"), nullptr);
    EXPECT_EQ(FindNamed("BagItem0")->GetComponent<InfoItemController>()->Items.ItemID, worn_);
    Tap("BagItem0");
    Tap("btnEquipItem");
    EXPECT_EQ(R::SlotItem(Progress::Live(), 0, 0), worn_);
    EXPECT_EQ(Owned(worn_).isUse, 1);
}

TEST_F(EquipPanelTest, ABagOpenedForAnOccupiedSlotReleasesItsItemFirst) {
    const int other = Own(9);
    InfoEquipItemController* screen = HeroScreen(0);
    ASSERT_NE(screen, nullptr);
    // Called directly, because a tap on a filled slot's icon shows the item instead of opening the
    // bag.
    screen->OnclickBoxItem(*screen->BG_Item[0]);
    Seconds(0.6);
    // Bags list items in the order they were gained, and worn_ came first. That this tap picks the
    // other item shows worn_ still counted as worn when the list was drawn; it is released when
    // the new one is put on.
    Tap("BagItem0");
    Tap("btnEquipItem");
    EXPECT_EQ(R::SlotItem(Progress::Live(), 0, 0), other);
    EXPECT_EQ(Owned(other).isUse, 1);
    EXPECT_EQ(Owned(worn_).isUse, 0) << "the item that was there is back in the bag";
}

TEST_F(EquipPanelTest, UpgradePanelRefusesThenRollsWithDiamondsUntilItSucceeds) {
    // Enough for two attempts at 100 each, leaving 50.
    GameManager::totalDiamond = 250;
    // A band-4 item of level 1 (difficulty 10) and five band-4 sacrifices (5 points).
    const int item = Own(30);
    ASSERT_TRUE(R::Equip(Progress::Live(), 0, 1, item));
    std::vector<int> sacrifices;
    for (int i = 0; i < 5; ++i) sacrifices.push_back(Own(31));
    InfoEquipItemController* screen = HeroScreen(0);
    ASSERT_NE(screen, nullptr);
    Tap("SlotItem1");
    Tap("btnUpgrade");
    Seconds(0.6);
    SystemUpgradeItemController* up = Find<SystemUpgradeItemController>();
    ASSERT_NE(up, nullptr);
    EXPECT_FLOAT_EQ(up->maxPointSuccess, 10);
    EXPECT_EQ(up->BG_ItemUpgrade->sprite(), "equipmentbg4");

    // Too few sacrifices is refused before any payment, so the diamonds stay at 250.
    Tap("btnDiamond");
    EXPECT_EQ(NoticeType(), 2) << "no sacrifices yet";
    EXPECT_EQ(GameManager::totalDiamond, 250);

    Tap("btnAddItem");
    Seconds(0.6);
    ASSERT_NE(Find<BagItemUpgradeController>(), nullptr);
    EXPECT_EQ(CountNamed("UpItem5"), 0) << "the five free items; worn ones are not offered";
    // Ticks are provisional; the upgrade panel's count and chance change once btnOk confirms them.
    for (int i = 0; i < 5; ++i) Tap("UpItem" + std::to_string(i));
    EXPECT_TRUE(FindNamed("UpItem4")->GetComponent<InfoItemController>()->imgTicked->activeSelf());
    Tap("btnOk");
    Frames(1);
    EXPECT_EQ(up->countItem, 5);
    EXPECT_FLOAT_EQ(up->percentSuccess, 5);
    // Five points against a difficulty of 10 is one half.
    EXPECT_EQ(up->textMeshChance->text, "Success chance: 50%");

    // A roll succeeds when the draw is no higher than the points. Against 5 points, 9.0 fails and
    // 4.0 succeeds.
    Random::Script({9.0, 4.0});
    Tap("btnDiamond");
    EXPECT_EQ(NoticeType(), 14);
    EXPECT_EQ(GameManager::totalDiamond, 150);
    EXPECT_EQ(up->countItem, 5);
    // Each name is carried by a holder and by the icon in it, so two names give four objects while
    // the sacrifices are kept.
    EXPECT_EQ(CountNamed("Dedication0") + CountNamed("Dedication4"), 4) << "holders and icons stay";
    Tap("btnDiamond");
    EXPECT_EQ(GameManager::totalDiamond, 50);
    EXPECT_EQ(Owned(item).LevelItem, 2);
    EXPECT_EQ(up->countItem, 0);
    // A band 4 item gets one point harder per level, so level 2 needs 11.
    EXPECT_FLOAT_EQ(up->maxPointSuccess, 11);
    EXPECT_GE(CountNamed(SystemUpgradeItemController::kEffect), 1);
    for (int id : sacrifices) EXPECT_EQ(DataController::GetListItemBagByID(id), nullptr);

    // The upgrade panel's own close button (the panels below have theirs too).
    up->btnclose->GetComponent<ClickArea>()->onClick(*up->btnclose);
    Frames(1);
    EXPECT_EQ(Find<SystemUpgradeItemController>(), nullptr);
    // Closing the panel must leave no ticks behind, or they would carry over to the next item
    // upgraded.
    EXPECT_TRUE(GameManager::idItemUpgrade.empty());
    EXPECT_EQ(screen->itemInfo->LevelItem, 2) << "the hero screen shows the new level";
    EXPECT_EQ(IconIn(screen->BG_Item[1])->Items.LevelItem, 2);
    // Level 2 means two stars: index 1 is lit and index 2 is off.
    EXPECT_FALSE(IconIn(screen->BG_Item[1])->star[2]->gameObject().activeSelf());
    EXPECT_TRUE(IconIn(screen->BG_Item[1])->star[1]->gameObject().activeSelf());
}

TEST_F(EquipPanelTest, ALevelTwentyItemCannotBeUpgraded) {
    // Twice the coin price, so a refusal here cannot be about money.
    GameManager::totalCoin = 100000;
    const int top = Own(12, 20);
    ASSERT_TRUE(R::Equip(Progress::Live(), 0, 1, top));
    for (int i = 0; i < 5; ++i) Own(3);
    ASSERT_NE(HeroScreen(0), nullptr);
    Tap("SlotItem1");
    Tap("btnUpgrade");
    Seconds(0.6);
    Tap("btnAddItem");
    Seconds(0.6);
    // All five sacrifices are supplied as well, which leaves the level as the one reason to
    // refuse.
    for (int i = 0; i < 5; ++i) Tap("UpItem" + std::to_string(i));
    Tap("btnOk");
    Tap("btnCoin");
    EXPECT_EQ(NoticeType(), 4);
    EXPECT_EQ(GameManager::totalCoin, 100000);
    EXPECT_EQ(Owned(top).LevelItem, 20);
    // The worn item from SetUp, the level 20 item and the five sacrifices are all still owned.
    EXPECT_EQ(DataController::ItemBags.size(), 7u);
}

}  // namespace
