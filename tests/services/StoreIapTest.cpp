// Buying through IapController: the service's answers, the alerts and the save.
#include "StoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "services/App.h"
#include "services/store/IapController.h"
#include "state/GameManager.h"

namespace {

using Texts = std::vector<std::string>;

// Drives IapController against fake services: a test asks to buy or injects a store answer, then
// checks the balances, the saved values and the alert text. Buying only sends a request; goods,
// save and success alert come when the fake completes it. Expected totals build on the starting
// 5000 coins and 200 diamonds. The base setup runs before the controller is created, because the
// controller starts listening to the fake purchase service as soon as it exists.
class IapTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        iap = GameObject::Create("Iap")->AddComponent<IapController>();
    }
    IapController* iap = nullptr;
};

TEST_F(IapTest, RegistersInAppAndListensWhileEnabled) {
    EXPECT_EQ(App::Iap.Get(), iap);
    EXPECT_EQ(fakes.purchases->ListenerCount(), 1u);
    iap->SetEnabled(false);
    EXPECT_EQ(fakes.purchases->ListenerCount(), 0u);
    // With no listener attached this answer reaches nobody, so the balance stays at 200 instead of
    // rising to 450.
    fakes.purchases->Complete("250 Diamonds");
    EXPECT_EQ(GameManager::totalDiamond, 200);
    iap->SetEnabled(true);
    EXPECT_EQ(fakes.purchases->ListenerCount(), 1u);
    Destroy(&iap->gameObject());
    // The destroyed component is gone after this frame, which must empty the App reference and
    // drop the listener.
    Frames(1);
    EXPECT_FALSE(App::Iap);
    EXPECT_EQ(fakes.purchases->ListenerCount(), 0u);
}

TEST_F(IapTest, ACompletedPurchaseGrantsOnceSavesAndSaysSo) {
    iap->Buy("250 Diamonds");
    EXPECT_EQ(fakes.purchases->requests, Texts{"250 Diamonds"});
    EXPECT_EQ(GameManager::totalDiamond, 200);  // nothing until the store answers
    EXPECT_TRUE(fakes.alerts->shown.empty());

    fakes.purchases->Complete("250 Diamonds");
    EXPECT_EQ(GameManager::totalDiamond, 450);
    EXPECT_EQ(SavedInt("totalDiamond"), 450);
    ASSERT_EQ(fakes.alerts->shown.size(), 1u);
    EXPECT_EQ(fakes.alerts->shown[0].title, App::kDisplayName);
    EXPECT_EQ(fakes.alerts->shown[0].message,
              "The purchase of product 250 Diamonds has completed successfully.");
}

TEST_F(IapTest, NineThousandCoinsAddNineMillion) {
    fakes.purchases->Complete("9000 Coins");
    // The number in a coin product's name counts thousands: 9000 Coins adds 9,000,000 to the
    // starting 5000.
    EXPECT_EQ(GameManager::totalCoin, 5000 + 9000000);
    EXPECT_EQ(SavedInt("totalCoin"), 5000 + 9000000);
}

TEST_F(IapTest, AnUnknownProductGrantsNothingButStillSavesAndSaysSo) {
    GameManager::totalStars = 7;  // proves the save ran
    fakes.purchases->Complete("Mystery Box");
    EXPECT_EQ(GameManager::totalCoin, 5000);
    EXPECT_EQ(GameManager::totalDiamond, 200);
    EXPECT_EQ(SavedInt("totalStars"), 7);
    EXPECT_EQ(AlertTexts(), Texts{"The purchase of product Mystery Box has completed successfully."});
    EXPECT_TRUE(LoggedContaining("Mystery Box"));
}

TEST_F(IapTest, AFailureReportedByTheStoreChangesNothing) {
    iap->Buy("1500 Coins");
    fakes.purchases->Fail("1500 Coins");
    EXPECT_EQ(GameManager::totalCoin, 5000);
    // SavedInt gives -12345 here because the key was never written, so a failed purchase must not
    // trigger a save.
    EXPECT_EQ(SavedInt("totalCoin"), -12345);  // nothing saved
    EXPECT_EQ(AlertTexts(), Texts{"The purchase of product 1500 Coins has failed."});
}

TEST_F(IapTest, NoInternetFailsAtOnceWithoutAskingTheStore) {
    // The offline check comes before the request, so the player gets the failure alert and the
    // request list stays empty.
    fakes.network->online = false;
    iap->Buy("Normal Card");
    EXPECT_TRUE(fakes.purchases->requests.empty());
    EXPECT_EQ(AlertTexts(), Texts{"The purchase of product Normal Card has failed."});
    EXPECT_EQ(GameManager::MonthCardBonus[0], 0);
}

TEST_F(IapTest, AStoreNotInitialisedFailsThenSaysSo) {
    fakes.purchases->initialized = false;
    iap->Buy("Aasimar Package");
    EXPECT_TRUE(fakes.purchases->requests.empty());
    // Both alerts are expected, in this order: the failure naming the product, then the general
    // one.
    EXPECT_EQ(AlertTexts(), (Texts{"The purchase of product Aasimar Package has failed.",
                                   "The purchase of product has not been initialized."}));
    EXPECT_EQ(GameManager::key_Pack[0], 0);
}

// Creates no controller of its own, since App adds one to its own object.
class IapAppTest : public StoreTest {};

TEST_F(IapAppTest, AppAddsTheComponentAndStartsThePurchaseServiceWithTheProductList) {
    App* app = App::Instance();
    Frames(1);
    ASSERT_TRUE(App::Iap);
    EXPECT_EQ(&App::Iap->gameObject(), &app->gameObject());
    EXPECT_EQ(fakes.purchases->products.size(), IapController::kProducts.size());
    EXPECT_EQ(fakes.purchases->products[6].id, "com.zenmora.oakwarden.normalcard");
    fakes.purchases->Complete("1500 Diamonds");
    // 200 + 1500 = 1700 shows that the controller App added is listening and grants the product
    // once.
    EXPECT_EQ(GameManager::totalDiamond, 1700);
}

}  // namespace
