// The sign-in calendar without the panel: the current day, claims, and day 14's hero.
#include <gtest/gtest.h>

#include "meta/signin/SignInRules.h"
#include "state/GameManager.h"

namespace {

class SignInRulesTest : public ::testing::Test {
protected:
    void SetUp() override { GameManager::ResetToDefaults(); }
    void TearDown() override { GameManager::ResetToDefaults(); }
};

TEST_F(SignInRulesTest, TheCurrentDayIsTheLastUnlockedOne) {
    EXPECT_EQ(SignInRules::CurrentDay(), -1) << "an all-0 calendar has no day";
    EXPECT_FALSE(SignInRules::Claim(-1));
    GameManager::BonusSignIn = {2, 2, 1};
    EXPECT_EQ(SignInRules::CurrentDay(), 2);
    GameManager::BonusSignIn.fill(2);
    EXPECT_EQ(SignInRules::CurrentDay(), 13);
}

TEST_F(SignInRulesTest, AClaimPaysTheDayOnceAndMarksIt) {
    GameManager::BonusSignIn = {2, 2, 2, 1};
    const int diamonds = GameManager::totalDiamond;
    EXPECT_FALSE(SignInRules::Claim(2)) << "already claimed";
    EXPECT_FALSE(SignInRules::Claim(4)) << "locked";
    ASSERT_TRUE(SignInRules::Claim(3));
    EXPECT_EQ(GameManager::totalDiamond, diamonds + 200);
    EXPECT_EQ(GameManager::BonusSignIn[3], 2);
    EXPECT_FALSE(SignInRules::Claim(3));
    EXPECT_EQ(GameManager::totalDiamond, diamonds + 200);
}

TEST_F(SignInRulesTest, DayFourteenUnlocksHeroSixWithFiveStarsOrGivesThirtyFiveStones) {
    GameManager::BonusSignIn.fill(2);
    GameManager::BonusSignIn[13] = 1;
    ASSERT_TRUE(SignInRules::Claim(13));
    EXPECT_EQ(GameManager::levelHero[6], 1);
    EXPECT_EQ(GameManager::levelStarHero[6], 5);
    EXPECT_EQ(GameManager::soulStone[6], 0);

    GameManager::BonusSignIn[13] = 1;
    GameManager::levelHero[6] = 12;
    GameManager::levelStarHero[6] = 2;
    ASSERT_TRUE(SignInRules::Claim(13));
    EXPECT_EQ(GameManager::soulStone[6], 35);
    EXPECT_EQ(GameManager::levelHero[6], 12);
    EXPECT_EQ(GameManager::levelStarHero[6], 2);
}

}  // namespace
