// The store's panels built from their resources and used through their buttons.
#include "StoreTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Random.h"
#include "services/AdsController.h"
#include "services/App.h"
#include "services/GiftReward.h"
#include "services/IndexController.h"
#include "services/store/IapController.h"
#include "services/store/MonthCardController.h"
#include "services/store/SystemGiftController.h"
#include "services/store/SystemPackController.h"
#include "services/store/SystemShopController.h"
#include "state/GameManager.h"

namespace {

using Texts = std::vector<std::string>;

// Opens each store panel from its resource, taps its buttons by name and checks what reaches the
// fake services and the game state. A buy button only sends a request; the test then plays the
// store or the ad service by calling Complete or Fire, and the grant, save and alert follow from
// that. The IapController and AdsController created in the setup are the link between panels and
// fakes, so they must exist before a panel is used. Progress and the fakes' recorded calls last
// for a whole test, so loops over cases clear what they compare.
class StorePanels : public StorePanelTest {
protected:
    void SetUp() override {
        StorePanelTest::SetUp();
        GameObject* services = GameObject::Create("Services");
        services->AddComponent<IapController>();
        services->AddComponent<AdsController>();
    }
    // A missing button or Label child gives an empty string, so a text comparison fails with a
    // readable message instead of crashing. A Label child that exists must carry a TextMesh.
    static std::string Label(const std::string& button, GameObject* root = nullptr) {
        GameObject* b = Named(button, root);
        Transform* l = b ? b->transform().Find("Label") : nullptr;
        return l ? l->gameObject().GetComponent<TextMesh>()->text : "";
    }
    // Gives an empty string when the object or its SpriteRenderer is missing. Pass a root when the
    // name repeats, as Picture does in each shop offer.
    static std::string SpriteOf(const std::string& name, GameObject* root = nullptr) {
        GameObject* g = Named(name, root);
        auto* s = g ? g->GetComponent<SpriteRenderer>() : nullptr;
        return s ? s->sprite() : "";
    }
};

// ---- Shop ----

TEST_F(StorePanels, ShopPagesShowTheirOffersAndBuyThem) {
    struct Case {
        int page;
        Texts sprites, products;
    };
    for (const Case& c :
         {Case{0, {"25coin", "128coinen", "328coinen"}, {"1500 Coins", "9000 Coins", "20000 Coins"}},
          Case{1,
               {"25diamond", "128diamonden", "328diamonden"},
               {"250 Diamonds", "1500 Diamonds", "3500 Diamonds"}}}) {
        // The fake keeps adding to its request list, so without this the second page would be
        // compared with six products instead of three.
        fakes.purchases->requests.clear();
        auto* shop = Open<SystemShopController>(SystemShopController::kResource, c.page);
        ASSERT_TRUE(shop);
        EXPECT_EQ(shop->typeShop, c.page);
        GameObject* root = &shop->gameObject();
        for (int i = 0; i < 3; ++i) {
            // Each offer has its own child called Picture, so the search has to start at the offer
            // and not at the panel.
            GameObject* offer = Named("Offer" + std::to_string(i), root);
            EXPECT_EQ(SpriteOf("Picture", offer), c.sprites[i]);
            EXPECT_TRUE(Tap("btnBuy" + std::to_string(i), root));
        }
        EXPECT_EQ(fakes.purchases->requests, c.products);
        // The old page has to be gone before the next one opens, because both come from the same
        // resource and use the same button names.
        Destroy(root);
        Frames(1);
    }
}

// Both indexes are range checked: offer 3 is one past the last offer, page 2 one past the last
// page, and -1 is below the first. The lookup answers null for them, and the panel must then send
// no request.
TEST_F(StorePanels, ShopOffersOutsideTheTableBuyNothing) {
    EXPECT_EQ(SystemShopController::OfferProduct(0, 3), nullptr);
    EXPECT_EQ(SystemShopController::OfferProduct(2, 0), nullptr);
    EXPECT_EQ(SystemShopController::OfferProduct(-1, 0), nullptr);
    auto* shop = Open<SystemShopController>(SystemShopController::kResource, 1);
    GameObject* stray = GameObject::Create("Stray");
    // Index 7 lies outside the three offers, so calling the handler directly covers a button the
    // panel itself doesn't have.
    stray->AddComponent<IndexController>(7);
    shop->OnclickBuy(*stray);
    shop->typeShop = 5;  // a page the map never sets
    // The button and its index are valid here; only the page is out of range, so the tap is
    // accepted but nothing is requested.
    ASSERT_TRUE(Tap("btnBuy0"));
    EXPECT_TRUE(fakes.purchases->requests.empty());
}

// Closing is not instant: the panel is still alive 0.3 s after the tap and gone by 0.7 s. The star
// count changed beforehand is what shows that closing writes the save.
TEST_F(StorePanels, ClosingTheShopSavesWhenItHasShrunk) {
    auto* shop = Open<SystemShopController>(SystemShopController::kResource, 0);
    // Ref turns false once the panel is destroyed, where the raw pointer would be left dangling.
    Ref<SystemShopController> ref(shop);
    GameManager::totalStars = 42;
    ASSERT_TRUE(Tap("btnclose"));
    EXPECT_FALSE(Tap("btnclose"));  // guarded while it closes
    RunFor(0.3);
    EXPECT_TRUE(ref);
    RunFor(0.4);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SavedInt("totalStars"), 42);
}

// The tap is accepted, yet it must start neither a restore nor a purchase, and it raises no alert.
TEST_F(StorePanels, TheRestoreButtonOnlyClicks) {
    Open<SystemShopController>(SystemShopController::kResource, 0);
    ASSERT_TRUE(Tap("btnRestore"));
    Frames(2);
    EXPECT_EQ(fakes.purchases->restores, 0);
    EXPECT_TRUE(fakes.purchases->requests.empty());
    EXPECT_TRUE(fakes.alerts->shown.empty());
}

// Follows one purchase from the tapped button to the saved balance: offer 0 of page 1 is 250
// Diamonds, so 200 becomes 450.
TEST_F(StorePanels, ABoughtOfferIsGrantedSavedAndAnnounced) {
    Open<SystemShopController>(SystemShopController::kResource, 1);
    ASSERT_TRUE(Tap("btnBuy0"));
    fakes.purchases->Complete("250 Diamonds");
    EXPECT_EQ(GameManager::totalDiamond, 450);
    EXPECT_EQ(SavedInt("totalDiamond"), 450);
    EXPECT_EQ(AlertTexts(), Texts{"The purchase of product 250 Diamonds has completed successfully."});
}

// ---- Packs ----

TEST_F(StorePanels, BuyingAPackAsksForItRearrangesTheTeamPanelAndGoes) {
    struct Case {
        const char* resource;
        const char* product;
    };
    for (const Case c :
         {Case{"SelectMap/packLunara", "Aasimar Package"}, Case{"SelectMap/packMiss", "Destiny Package"}}) {
        fakes.purchases->requests.clear();
        auto* pack = Open<SystemPackController>(c.resource);
        ASSERT_TRUE(pack) << c.resource;
        Ref<SystemPackController> ref(pack);
        int rearranged = 0;
        // Stands in for the team panel's callback. It must run once per purchase, even when the
        // button is tapped twice.
        pack->SetPack = [&] { ++rearranged; };
        ASSERT_TRUE(Tap("btnBuyPack"));
        Tap("btnBuyPack");  // a second tap before it has gone
        // The request goes out on the first tap, while the panel itself goes only with the next
        // frame. A second tap can arrive in between and must not order the pack again.
        EXPECT_EQ(fakes.purchases->requests, Texts{c.product});
        EXPECT_EQ(rearranged, 1);
        Frames(1);
        EXPECT_FALSE(ref);
    }
}

// SetPack is left unset here, so the buy handler has to cope with an empty callback. The grant
// then marks pack 1 as owned and puts hero 6 at five stars.
TEST_F(StorePanels, APackWithoutItsTeamPanelStillBuys) {
    Open<SystemPackController>("SelectMap/packMiss");
    ASSERT_TRUE(Tap("btnBuyPack"));
    fakes.purchases->Complete("Destiny Package");
    EXPECT_EQ(GameManager::key_Pack[1], 1);
    EXPECT_EQ(GameManager::levelStarHero[6], 5);
}

TEST_F(StorePanels, ClosingAPackBuysNothing) {
    Ref<SystemPackController> ref(Open<SystemPackController>("SelectMap/packLunara"));
    ASSERT_TRUE(Tap("btnclose"));
    // Long enough for the closing delay to run out, so the panel must be gone.
    RunFor(0.7);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(fakes.purchases->requests.empty());
}

// ---- Month cards ----

class MonthCardPanel : public StorePanels {
protected:
    // Sets the fake device clock to noon of the given day. Open panels need a redraw to show the
    // new date, which the tests request through SetMonthCard.
    void SetToday(const DateTimeValue& d) { fakes.device->now = {d.year, d.month, d.day, 12, 0, 0}; }
    MonthCardController* OpenCards() { return Open<MonthCardController>(MonthCardController::kResource); }
    // False for a missing button as well as for one that can't be picked. The button must have a
    // ClickArea.
    bool Enabled(const std::string& button) {
        GameObject* b = Named(button);
        return b && b->GetComponent<ClickArea>()->Pickable();
    }
};

TEST_F(MonthCardPanel, ForSaleTheButtonsShowThePricesAndBuy) {
    OpenCards();
    EXPECT_EQ(Label("btnBuy0"), "4.99$");
    EXPECT_EQ(Label("btnBuy1"), "9.99$");
    EXPECT_EQ(SpriteOf("btnBuy0"), "anniu");
    ASSERT_TRUE(Tap("btnBuy1"));
    ASSERT_TRUE(Tap("btnBuy0"));
    // Requests are kept in tap order, so the second card comes first. Tapping grants nothing by
    // itself, which is why the balance is still 200.
    EXPECT_EQ(fakes.purchases->requests, (Texts{"Fantastic Card", "Normal Card"}));
    EXPECT_EQ(GameManager::totalDiamond, 200);
}

// 10 April 2026 is day 100 of the year. Buying pays nothing; the claim pays 200, taking 200 to
// 400, and stores day 100 as claimed. The same date can't pay again, but the next one can.
TEST_F(MonthCardPanel, ACardBoughtTodayIsClaimableTodayOnce) {
    SetToday(Day(2026, 4, 10));
    auto* panel = OpenCards();
    ASSERT_TRUE(Tap("btnBuy0"));
    fakes.purchases->Complete("Normal Card");
    Frames(1);  // the open panel follows the completed purchase
    EXPECT_EQ(Label("btnBuy0"), "Receive");
    EXPECT_EQ(Label("btnBuy1"), "9.99$");
    ASSERT_TRUE(Tap("btnBuy0"));
    EXPECT_EQ(GameManager::totalDiamond, 400);
    EXPECT_EQ(GameManager::countDayMonthCard[0], 100);
    EXPECT_EQ(Label("btnBuy0"), "Received");
    EXPECT_EQ(SpriteOf("btnBuy0"), "yilingbut");
    EXPECT_FALSE(Enabled("btnBuy0"));
    // Calls the handler directly, so the rule itself has to refuse a second claim and not just the
    // disabled button. It must not fall through to buying either, so the request list keeps its
    // single entry.
    panel->OnclickBtnBuy(*Named("btnBuy0"));  // even reached past the disabled button
    EXPECT_EQ(GameManager::totalDiamond, 400);
    EXPECT_EQ(fakes.purchases->requests, Texts{"Normal Card"});

    SetToday(Day(2026, 4, 11));
    // The date changed without a purchase, so the test asks for the redraw itself.
    panel->SetMonthCard();
    EXPECT_EQ(Label("btnBuy0"), "Receive");
    EXPECT_TRUE(Enabled("btnBuy0"));
}

// The label and the action must come from the same decision: a price means the tap sends a request
// and leaves 200 diamonds, while Receive means the tap pays and sends none.
TEST_F(MonthCardPanel, TheButtonDoesWhatThePanelShows) {
    struct Case {
        const char* what;
        int card, bought, claimed;
        DateTimeValue today;
        const char* label;
        int diamonds;  // after one tap
        Texts bought_;
    };
    // A card covers its purchase day and the 29 after it. Bought on day 100 it ends on day 129, so
    // day 130 is for sale. Bought on day 362 of 2026 it ends on 362 + 29 - 365 = 26, that is 26
    // January. Card 1 pays 500 a day, hence 200 + 500 = 700.
    const std::vector<Case> cases = {
        {"never claimed, long over", 0, 100, 0, DayOfYear(2026, 200), "4.99$", 200, {"Normal Card"}},
        {"claimed on its last day", 0, 100, 129, DayOfYear(2026, 130), "4.99$", 200, {"Normal Card"}},
        {"its last day", 1, 100, 128, DayOfYear(2026, 129), "Receive", 700, {}},
        {"bought 28 Dec, claimed 25 Jan", 1, 362, 25, Day(2027, 1, 26), "Receive", 700, {}},
        {"bought 28 Dec, claimed 26 Jan", 1, 362, 26, Day(2027, 1, 27), "9.99$", 200, {"Fantastic Card"}},
    };
    for (const Case& c : cases) {
        // Returns the balance to 200 and drops the previous case's card days, so that each case
        // starts alone.
        GameManager::ResetToDefaults();
        fakes.purchases->requests.clear();
        GameManager::MonthCardBonus[c.card] = c.bought;
        GameManager::countDayMonthCard[c.card] = c.claimed;
        SetToday(c.today);
        auto* panel = OpenCards();
        const std::string button = "btnBuy" + std::to_string(c.card);
        EXPECT_EQ(Label(button), c.label) << c.what;
        ASSERT_TRUE(Tap(button)) << c.what;
        EXPECT_EQ(GameManager::totalDiamond, c.diamonds) << c.what;
        EXPECT_EQ(fakes.purchases->requests, c.bought_) << c.what;
        Destroy(&panel->gameObject());
        Frames(1);
    }
}

TEST_F(MonthCardPanel, ALateDecemberCardRunsUntilTheTwentySixthOfJanuary) {
    SetToday(Day(2026, 12, 28));
    OpenCards();
    ASSERT_TRUE(Tap("btnBuy0"));
    fakes.purchases->Complete("Normal Card");
    // 28 December is three days before the end of a 365-day year: 365 - 3 = 362.
    EXPECT_EQ(GameManager::MonthCardBonus[0], 362);
    int claims = 0;
    // The end date is exclusive: 28 to 31 December gives 4 days and 1 to 26 January gives 26,
    // together 30 claims.
    for (DateTimeValue d = Day(2026, 12, 28); !(d == Day(2027, 1, 27));) {
        SetToday(d);
        // On the first pass this frame lets the panel take in the purchase just completed.
        Frames(1);
        auto* panel = Named("MonthCard")->GetComponent<MonthCardController>();
        panel->SetMonthCard();
        ASSERT_EQ(Label("btnBuy0"), "Receive") << d.month << "/" << d.day;
        ASSERT_TRUE(Tap("btnBuy0"));
        ++claims;
        // Only the year end needs a rollover, because the loop never passes the end of January.
        d = d.month == 12 && d.day == 31 ? Day(2027, 1, 1) : Day(d.year, d.month, d.day + 1);
    }
    EXPECT_EQ(claims, 30);
    EXPECT_EQ(GameManager::totalDiamond, 200 + 30 * 200);
    SetToday(Day(2027, 1, 27));
    Named("MonthCard")->GetComponent<MonthCardController>()->SetMonthCard();
    EXPECT_EQ(Label("btnBuy0"), "4.99$");
    ASSERT_TRUE(Tap("btnBuy0"));
    // The first entry is the original purchase. After the last covered day the same button buys
    // again, and the balance stays at 200 + 30 * 200 = 6200.
    EXPECT_EQ(fakes.purchases->requests, (Texts{"Normal Card", "Normal Card"}));
    EXPECT_EQ(GameManager::totalDiamond, 200 + 30 * 200);
}

// ---- Video gift ----

class GiftPanel : public StorePanels {
protected:
    // Scripts the random draws before opening, because the panel picks its gift while it is being
    // built. Scripting afterwards would be too late to affect it.
    Ref<SystemGiftController> OpenGift(std::vector<double> draws) {
        Random::Script(std::move(draws));
        return Ref<SystemGiftController>(Open<SystemGiftController>(SystemGiftController::kResource));
    }
};

TEST_F(GiftPanel, ShowsTheDrawnGift) {
    // Unlocks hero 4, so a hero draw of 1, counting from zero among unlocked heroes, lands on it
    // and typeSoul becomes 4.
    GameManager::levelHero[4] = 3;
    auto gift = OpenGift({2, 1});  // soul gift, second unlocked hero
    ASSERT_TRUE(gift);
    EXPECT_EQ(GameManager::BonusGift, 0);
    EXPECT_EQ(SystemGiftController::typeSoul, 4);
    EXPECT_TRUE(gift->bonusSoul->activeSelf());
    EXPECT_FALSE(gift->bonusDiamond->activeSelf());
    EXPECT_EQ(SpriteOf("Head"), "KensharHead");
    Destroy(&gift->gameObject());
    Frames(1);

    // A single draw is enough: 7 selects diamonds, and that gift needs no hero draw.
    gift = OpenGift({7});
    EXPECT_EQ(GameManager::BonusGift, 1);
    EXPECT_FALSE(gift->bonusSoul->activeSelf());
    EXPECT_TRUE(gift->bonusDiamond->activeSelf());
}

TEST_F(GiftPanel, AWatchedVideoPaysTheGiftSaysSoAndCloses) {
    struct Case {
        std::vector<double> draws;
        std::string language;
        int diamonds, soulStones0;
        std::string text;
    };
    // Draw 9 gives diamonds: 200 + 35 = 235, with hero 0 left at its 7 soul stones. Draws 0 and 0
    // give soul stones for hero 0: 7 + 2 = 9, with the diamonds unchanged. The language picks the
    // alert text.
    for (const Case& c : {Case{{9}, "en", 235, 7, "The Gift has been received successfully!"},
                          Case{{0, 0}, "vi", 200, 9, "Chúc mừng bạn đã nhận quà thành công!"}}) {
        GameManager::ResetToDefaults();
        fakes.alerts->shown.clear();
        fakes.device->language = c.language;
        auto gift = OpenGift(c.draws);
        ASSERT_TRUE(Tap("btnWatch"));
        EXPECT_EQ(fakes.ads->shown, std::vector<AdKind>{AdKind::Rewarded});
        fakes.ads->shown.clear();
        // Reports the video as watched; nothing is paid on the tap itself. The alert is there
        // after one frame and the panel is gone after the next.
        fakes.ads->Fire(AdReport::RewardedWatched);
        Frames(1);
        EXPECT_EQ(GameManager::totalDiamond, c.diamonds);
        EXPECT_EQ(GameManager::soulStone[0], c.soulStones0);
        ASSERT_EQ(AlertTexts(), Texts{c.text});
        EXPECT_EQ(fakes.alerts->shown[0].title, App::kDisplayName);
        Frames(1);
        EXPECT_FALSE(gift);
    }
}

// Being offline with a video ready and being online without one end alike: an apology in the
// device language, no gift and a closed panel. Draw 9 is the diamond gift, so an unwanted payment
// would show in the balance.
TEST_F(GiftPanel, NoVideoOrNoInternetApologisesGrantsNothingAndCloses) {
    struct Case {
        bool online, ready;
        std::string language, text;
    };
    for (const Case& c :
         {Case{false, true, "en", "An error occurred, please try again later."},
          Case{true, false, "en", "An error occurred, please try again later."},
          Case{true, false, "vi", "Đã xảy ra lỗi khi xử lý yêu cầu này. Vui lòng thử lại sau."}}) {
        fakes.alerts->shown.clear();
        fakes.network->online = c.online;
        fakes.ads->rewardedReady = c.ready;
        fakes.device->language = c.language;
        auto gift = OpenGift({9});
        ASSERT_TRUE(Tap("btnWatch"));
        Frames(2);
        EXPECT_EQ(GameManager::totalDiamond, 200);
        EXPECT_EQ(AlertTexts(), Texts{c.text});
        EXPECT_FALSE(gift);
    }
}

// Only a watched report pays and closes. Without one the panel has to stay usable, so its close
// button must still work.
TEST_F(GiftPanel, ASkippedVideoLeavesThePanelOpenAndGrantsNothing) {
    auto gift = OpenGift({9});
    ASSERT_TRUE(Tap("btnWatch"));
    RunFor(1);  // a skipped video reports nothing
    EXPECT_TRUE(gift);
    EXPECT_EQ(GameManager::totalDiamond, 200);
    EXPECT_TRUE(fakes.alerts->shown.empty());
    ASSERT_TRUE(Tap("btnclose"));
    Frames(1);
    EXPECT_FALSE(gift);
}

}  // namespace
