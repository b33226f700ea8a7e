// Word-for-word checks of the texts players see, and the quit path of the single-instance objects.
#include <algorithm>

#include "ServiceTestSupport.h"
#include "engine/core/AppEvents.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextMesh.h"
#include "services/AdsVideoController.h"
#include "services/App.h"
#include "services/GiftReward.h"
#include "services/InitController.h"
#include "services/MessagePopup.h"
#include "services/NotificeController.h"
#include "state/GameManager.h"

namespace {
// The dialog wraps long texts at spaces; read it back as one line.
std::string Unwrapped(std::string text) {
    // The swap keeps the length, so it restores the original only where a line break took the
    // place of one space; a break added beside a space would leave two.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}
}  // namespace

class ReviewServicesTest : public ServiceTest {};

TEST_F(ReviewServicesTest, EveryNoticeTextByType) {
    // Type 0 builds its text from key_stage plus one, so zero gives "passed 1 level".
    GameManager::key_stage = 0;
    // Wording is compared exactly, odd grammar included, so a change to the catalogue has to be
    // repeated in this table. The last row, 15, is the fallback past the catalogue.
    const std::vector<std::pair<int, const char*>> kTexts = {
        {0, "You can upgrade your castle after passed 1 level!"},
        {1, "Upgrade your castle first!"},
        {2, "Item less than 5"},
        {3, "Not enough stars!"},
        {4, "Max!"},
        {5, "Not enough coins!"},
        {6, "Not enough diamonds!"},
        {7, "Not enough soul stones!"},
        {8, "Upgrade your hero first!"},
        {9, "Unlock this hero first!"},
        {10, "Unlock after pass 5 level!"},
        {11, "Unlock after pass 8 level!"},
        {12, "Unlock after pass 10 levels!"},
        {13, "Please coming tomorrow!"},
        {14, "Upgrade Item failed!"},
        {15, "Please check your network"},
    };
    for (const auto& [type, text] : kTexts) EXPECT_EQ(NotificeController::Text(type), text) << type;
}

TEST_F(ReviewServicesTest, GiftTextsInBothLanguages) {
    // EXPECT_STREQ compares characters, where EXPECT_EQ on two C strings would compare pointers.
    // The argument true selects Vietnamese.
    EXPECT_STREQ(GiftReward::SuccessText(false), "The Gift has been received successfully!");
    EXPECT_STREQ(GiftReward::SuccessText(true), "Chúc mừng bạn đã nhận quà thành công!");
    EXPECT_STREQ(GiftReward::ErrorText(false), "An error occurred, please try again later.");
    EXPECT_STREQ(GiftReward::ErrorText(true), "Đã xảy ra lỗi khi xử lý yêu cầu này. Vui lòng thử lại sau.");
}

TEST_F(ReviewServicesTest, DirectVideoRewardShowsTheSuccessMessage) {
    GameObject::Create("AdsVideo")->AddComponent<AdsVideoController>();
    Frames(1);
    GameManager::BonusGift = 1;
    fakes.video->FireRewarded();
    // The message follows the grant by one second, and the extra 0.1 s leaves room for the frame
    // that delivers the reward.
    RunFor(1.1);
    MessagePopup* popup = nullptr;
    // The scan keeps the last popup it meets, which is enough because this test raises one.
    for (const auto& o : Engine::Objects())
        if (auto* p = o->GetComponent<MessagePopup>()) popup = p;
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->txtMessage);
    EXPECT_EQ(Unwrapped(popup->txtMessage->text), "The Gift has been received successfully!");
    EXPECT_EQ(popup->transform().position(), (Vec3{0, 0, -8}));
}

TEST_F(ReviewServicesTest, AfterTheApplicationQuitsInstanceIsNoneWithOneErrorLine) {
    // Both objects are made before the quit, so the calls after it test the refusal and not a
    // first creation.
    App* app = App::Instance();
    InitController::Instance();
    Frames(1);
    ASSERT_NE(app, nullptr);
    AppEvents::Emit(AppEvent::Quit);
    logged.clear();
    EXPECT_EQ(App::Instance(), nullptr);
    EXPECT_EQ(InitController::Instance(), nullptr);
    EXPECT_FALSE(App::HasInstance());
    // The log was cleared after the quit, so these are one line from each Instance call and none
    // from HasInstance.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0],
              "App [Singleton] is already destroyed. Returning null. Please check HasInstance first before "
              "accessing instance in destructor.");
    // Searching backwards from index 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(logged[1].rfind("InitController [Singleton] is already destroyed.", 0), 0u) << logged[1];
    // The object is still there, hence 1 and not 0: Instance refuses because of the quit, not
    // because the object is gone.
    EXPECT_EQ(CountNamed("App"), 1) << "quitting makes no new object";
}
