// The sign-in panel: the frame on the current day, a claim, a claimed day, the empty calendar.
#include "ChestTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "meta/signin/SignInController.h"

namespace {

using chesttest::ChestFixture;

// Opens the sign-in panel on the real map and checks how the stored calendar decides the frame,
// the ticks and the button. BonusSignIn must be set before Open, and a claim is read back both
// from GameManager and from the panel that is still open.
class SignInPanelTest : public ChestFixture {
protected:
    SignInController* Open() {
        map_ = OpenMap();
        if (!map_) return nullptr;
        map_->LoadResourceSelectMap("SignIn");
        Seconds(0.6);
        return Find<SignInController>();
    }
    SelectMapController* map_ = nullptr;
};

TEST_F(SignInPanelTest, TheCalendarTwoTwoOneOpensOnDayThreeAndItsClaimGivesHeroSeven) {
    // In this array 2 is a claimed day, 1 the day ready to claim and 0 a day not reached; the
    // eleven entries not listed become 0. The first 1 is at index 2, hence countPos 2 and the
    // object Day3.
    GameManager::BonusSignIn = {2, 2, 1};
    SignInController* c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->countPos, 2);
    ASSERT_TRUE(c->Selected->activeSelf());
    EXPECT_FLOAT_EQ(c->Selected->transform().localPosition.x, FindNamed("Day3")->transform().localPosition.x);
    EXPECT_TRUE(c->imgReceived[0]->activeSelf());
    EXPECT_TRUE(c->imgReceived[1]->activeSelf());
    EXPECT_FALSE(c->imgReceived[2]->activeSelf());
    EXPECT_EQ(c->textMeshbtnReceive->text, "Receive");
    ASSERT_TRUE(Tap("btnReceive"));
    EXPECT_EQ(GameManager::BonusSignIn[2], 2);
    EXPECT_EQ(GameManager::levelHero[7], 1);
    EXPECT_EQ(GameManager::levelStarHero[7], 2);
    EXPECT_EQ(c->textMeshbtnReceive->text, "Received");
    EXPECT_EQ(c->btnReceive->GetComponent<SpriteRenderer>()->sprite(), "yilingbut");
    EXPECT_TRUE(c->imgReceived[2]->activeSelf());
    EXPECT_FALSE(Tappable("btnReceive"));
    ASSERT_TRUE(Tap("btnclose"));
    Seconds(0.6);
    EXPECT_EQ(Find<SignInController>(), nullptr);
}

TEST_F(SignInPanelTest, AnEmptyCalendarHasNoFrameAndADisabledButton) {
    SignInController* c = Open();
    ASSERT_NE(c, nullptr);
    // With no day ready, countPos is -1, which is not a valid index into the days.
    EXPECT_EQ(c->countPos, -1);
    EXPECT_FALSE(c->Selected->activeSelf());
    EXPECT_FALSE(Tappable("btnReceive"));
    EXPECT_EQ(GameManager::BonusSignIn, (std::array<int, 14>{}));
}

}  // namespace
