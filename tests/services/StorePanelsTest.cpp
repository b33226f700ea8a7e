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

class StorePanels : public StorePanelTest {
protected:
    void SetUp() override {
        StorePanelTest::SetUp();
        GameObject* services = GameObject::Create("Services");
        services->AddComponent<IapController>();
        services->AddComponent<AdsController>();
    }
    static std::string Label(const std::string& button, GameObject* root = nullptr) {
        GameObject* b = Named(button, root);
        Transform* l = b ? b->transform().Find("Label") : nullptr;
        return l ? l->gameObject().GetComponent<TextMesh>()->text : "";
    }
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
        fakes.purchases->requests.clear();
        auto* shop = Open<SystemShopController>(SystemShopController::kResource, c.page);
        ASSERT_TRUE(shop);
        EXPECT_EQ(shop->typeShop, c.page);
        GameObject* root = &shop->gameObject();
        for (int i = 0; i < 3; ++i) {
            GameObject* offer = Named("Offer" + std::to_string(i), root);
            EXPECT_EQ(SpriteOf("Picture", offer), c.sprites[i]);
            EXPECT_TRUE(Tap("btnBuy" + std::to_string(i), root));
        }
        EXPECT_EQ(fakes.purchases->requests, c.products);
        Destroy(root);
        Frames(1);
    }
}

TEST_F(StorePanels, ShopOffersOutsideTheTableBuyNothing) {
    EXPECT_EQ(SystemShopController::OfferProduct(0, 3), nullptr);
    EXPECT_EQ(SystemShopController::OfferProduct(2, 0), nullptr);
    EXPECT_EQ(SystemShopController::OfferProduct(-1, 0), nullptr);
    auto* shop = Open<SystemShopController>(SystemShopController::kResource, 1);
    GameObject* stray = GameObject::Create("Stray");
    stray->AddComponent<IndexController>(7);
    shop->OnclickBuy(*stray);
    shop->typeShop = 5;  // a page the map never sets
    ASSERT_TRUE(Tap("btnBuy0"));
    EXPECT_TRUE(fakes.purchases->requests.empty());
}

TEST_F(StorePanels, ClosingTheShopSavesWhenItHasShrunk) {
    auto* shop = Open<SystemShopController>(SystemShopController::kResource, 0);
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

TEST_F(StorePanels, TheRestoreButtonOnlyClicks) {
    Open<SystemShopController>(SystemShopController::kResource, 0);
    ASSERT_TRUE(Tap("btnRestore"));
    Frames(2);
    EXPECT_EQ(fakes.purchases->restores, 0);
    EXPECT_TRUE(fakes.purchases->requests.empty());
    EXPECT_TRUE(fakes.alerts->shown.empty());
}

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
        pack->SetPack = [&] { ++rearranged; };
        ASSERT_TRUE(Tap("btnBuyPack"));
        Tap("btnBuyPack");  // a second tap before it has gone
        EXPECT_EQ(fakes.purchases->requests, Texts{c.product});
        EXPECT_EQ(rearranged, 1);
        Frames(1);
        EXPECT_FALSE(ref);
    }
}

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
    RunFor(0.7);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(fakes.purchases->requests.empty());
}

// ---- Video gift ----

class GiftPanel : public StorePanels {
protected:
    Ref<SystemGiftController> OpenGift(std::vector<double> draws) {
        Random::Script(std::move(draws));
        return Ref<SystemGiftController>(Open<SystemGiftController>(SystemGiftController::kResource));
    }
};

TEST_F(GiftPanel, ShowsTheDrawnGift) {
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
    for (const Case& c : {Case{{9}, "en", 235, 7, "The Gift has been received successfully!"},
                          Case{{0, 0}, "vi", 200, 9, "Chúc mừng bạn đã nhận quà thành công!"}}) {
        GameManager::ResetToDefaults();
        fakes.alerts->shown.clear();
        fakes.device->language = c.language;
        auto gift = OpenGift(c.draws);
        ASSERT_TRUE(Tap("btnWatch"));
        EXPECT_EQ(fakes.ads->shown, std::vector<AdKind>{AdKind::Rewarded});
        fakes.ads->shown.clear();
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
