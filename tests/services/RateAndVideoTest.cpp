/*
 * Drives the rating prompt, the rewarded video and the gift it pays, with the outside services
 * replaced by the fixture's fakes. Review answers pass through RateController into opened links
 * and GameManager::rate; video rewards pass through AdsVideoController into a gift or the
 * kWatchAds event. A fired reward takes effect on a later main-thread frame, so the tests run one
 * before they check. BonusGift, typeSoul and isDouble are static state that chooses the branch.
 */
#include <thread>

#include "ServiceTestSupport.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextMesh.h"
#include "services/AdsVideoController.h"
#include "services/App.h"
#include "services/EventManager.h"
#include "services/GiftReward.h"
#include "services/MessagePopup.h"
#include "services/RateController.h"
#include "state/GameManager.h"
#include "state/Progress.h"

class RateControllerTest : public ServiceTest {
protected:
    // No frame is run after AddComponent, so App::Rate and ShowPrompt have to work before any
    // start step.
    RateController* MakeRate() {
        Settings::SetString("review.iosAppId", "1234567890");
        Settings::SetString("review.supportEmail", "help@example.com");
        return GameObject::Create("Rate")->AddComponent<RateController>();
    }
};

TEST_F(RateControllerTest, EachAnswerDoesItsPart) {
    // One prompt: the answer given on a platform, the links it should open in order, and the
    // GameManager::rate it should leave.
    struct Case {
        ReviewAnswer answer;
        DevicePlatform platform;
        std::vector<std::string> links;
        int rate;
    };
    const std::vector<Case> cases = {
        {ReviewAnswer::Rate, DevicePlatform::Android, {"market://details?id=com.example.test"}, 1},
        {ReviewAnswer::Rate,
         DevicePlatform::Ios,
         {"itms-apps://itunes.apple.com/app/id1234567890?action=write-review"},
         1},
        {ReviewAnswer::Feedback, DevicePlatform::Android, {"mailto:help@example.com"}, 0},
        {ReviewAnswer::Postpone, DevicePlatform::Android, {}, 0},
        {ReviewAnswer::Refuse, DevicePlatform::Android, {}, 0},
    };
    RateController* rate = MakeRate();
    EXPECT_EQ(App::Rate.Get(), rate);
    for (const auto& c : cases) {
        // One controller and one set of fakes serve all the cases, so the rate and the opened
        // links are cleared each round; shows is left to add up to 5.
        GameManager::rate = 0;
        fakes.links->opened.clear();
        fakes.device->platform = c.platform;
        fakes.review->answer = c.answer;
        rate->ShowPrompt();
        EXPECT_EQ(fakes.links->opened, c.links) << ReviewAnswerName(c.answer);
        EXPECT_EQ(GameManager::rate, c.rate) << ReviewAnswerName(c.answer);
    }
    EXPECT_EQ(fakes.review->shows, 5);
}

TEST_F(RateControllerTest, AnswerArrivingAfterTheControllerIsGoneIsIgnored) {
    // Holds the answer back, so that the test can deliver it after the controller has been
    // destroyed and a frame has passed.
    fakes.review->autoAnswer = false;
    RateController* rate = MakeRate();
    rate->ShowPrompt();
    Destroy(&rate->gameObject());
    Frames(1);
    fakes.review->Answer(ReviewAnswer::Rate);
    EXPECT_EQ(GameManager::rate, 0);
    EXPECT_TRUE(fakes.links->opened.empty());
}

TEST_F(RateControllerTest, OpenStoreUsesTheApplicationId) {
    MakeRate()->OpenStore();
    EXPECT_EQ(fakes.links->opened, std::vector<std::string>{"market://details?id=com.example.test"});
}

class AdsVideoControllerTest : public ServiceTest {
protected:
    // The base SetUp clears the settings, so it has to run before the ids are stored. The frame
    // then runs the start step, which reads them and requests the first video.
    void SetUp() override {
        ServiceTest::SetUp();
        Settings::SetString("ads.videoAppId", "ca-app-pub-secret~1");
        Settings::SetString("ads.videoUnitId", "ca-app-pub-secret/2");
        GameObject::Create("AdsVideo")->AddComponent<AdsVideoController>();
        Frames(1);
    }
};

TEST_F(AdsVideoControllerTest, StartsTheSdkAndRequestsAVideoWithoutLoggingIds) {
    EXPECT_EQ(fakes.video->appId, "ca-app-pub-secret~1");
    EXPECT_EQ(fakes.video->requests, std::vector<std::string>{"ca-app-pub-secret/2"});
    fakes.video->FireFailedToLoad("No fill");
    Frames(1);
    EXPECT_TRUE(LoggedContaining("No fill"));
    // Both ids contain this word, so one search covers the app id and the unit id.
    EXPECT_FALSE(LoggedContaining("secret"));
}

TEST_F(AdsVideoControllerTest, RewardFromAnotherThreadGrantsTheGiftThenShowsTheMessageAfterOneSecond) {
    GameManager::BonusGift = 0;
    // BonusGift 0 selects the soul gift, and typeSoul names the hero whose stones grow, here by 2.
    GiftReward::typeSoul = 3;
    const int stones = GameManager::soulStone[3];
    // The join makes sure the callback has returned before the count is compared, so an unchanged
    // count means the grant was put off and not that the thread was slow.
    std::thread([this] { fakes.video->FireRewarded(); }).join();
    EXPECT_EQ(GameManager::soulStone[3], stones);  // nothing touched off the main thread
    Frames(1);
    EXPECT_EQ(GameManager::soulStone[3], stones + 2);
    // The message is due one second after the grant: 0.9 s falls short of it, and 0.9 + 0.2 = 1.1
    // s is past it.
    RunFor(0.9);
    EXPECT_EQ(CountNamed(MessagePopup::kResource), 0);
    RunFor(0.2);
    ASSERT_EQ(CountNamed(MessagePopup::kResource), 1);
}

TEST_F(AdsVideoControllerTest, DiamondGiftAndDoubleGoldGoTheirWays) {
    GameManager::BonusGift = 1;
    const int diamonds = GameManager::totalDiamond;
    fakes.video->FireRewarded();
    Frames(1);
    EXPECT_EQ(GameManager::totalDiamond, diamonds + 35);

    GameObject::Create("EventManager")->AddComponent<EventManager>();
    int doubled = 0;
    EventManager::RegisterListener(EventManager::kWatchAds, [&](const EventParam&) { ++doubled; });
    // BonusGift is still 1, so the second reward would add another 35 diamonds if isDouble did not
    // divert it to the kWatchAds event.
    AdsVideoController::isDouble = true;
    fakes.video->FireRewarded();
    Frames(1);
    // isDouble is static and outlives this test, so it is put back by hand.
    AdsVideoController::isDouble = false;
    EXPECT_EQ(doubled, 1);
    EXPECT_EQ(GameManager::totalDiamond, diamonds + 35);
}

TEST(GiftRewardTest, SoulGiftForABadHeroIndexGrantsNothing) {
    GameManager::ResetToDefaults();
    GameManager::BonusGift = 0;
    // With BonusGift at 0 the soul branch is chosen, so the bad index really is reached.
    GiftReward::typeSoul = 11;
    const auto before = GameManager::soulStone;
    GiftReward::Grant(Progress::Live());
    EXPECT_EQ(GameManager::soulStone, before);
    // Put back to a valid index, because the static value would otherwise carry over into later
    // tests.
    GiftReward::typeSoul = 0;
}
