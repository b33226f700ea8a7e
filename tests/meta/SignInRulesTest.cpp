// The sign-in calendar without the panel: the current day, claims, and day 14's hero.
#include <gtest/gtest.h>

#include "meta/signin/SignInRules.h"
#include "support/RulesKit.h"

namespace {

// Each test writes day marks straight into s, calls the rules through p and reads the outcome back
// from s. A mark of 0 is locked, 1 is open to claim and 2 is claimed.
class SignInRulesTest : public ::testing::Test, protected testkit::RulesProgress {};

TEST_F(SignInRulesTest, TheCurrentDayIsTheLastUnlockedOne) {
    EXPECT_EQ(SignInRules::CurrentDay(p), -1) << "an all-0 calendar has no day";
    EXPECT_FALSE(SignInRules::Claim(p, -1));
    // Days 0 and 1 are claimed and day 2 is open, so the last mark above 0 sits at index 2.
    s.BonusSignIn = {2, 2, 1};
    EXPECT_EQ(SignInRules::CurrentDay(p), 2);
    // With all days claimed the answer stays on the last index, 13, and does not run past the end.
    s.BonusSignIn.fill(2);
    EXPECT_EQ(SignInRules::CurrentDay(p), 13);
}

TEST_F(SignInRulesTest, AClaimPaysTheDayOnceAndMarksIt) {
    s.BonusSignIn = {2, 2, 2, 1};
    const int diamonds = s.totalDiamond;
    EXPECT_FALSE(SignInRules::Claim(p, 2)) << "already claimed";
    EXPECT_FALSE(SignInRules::Claim(p, 4)) << "locked";
    ASSERT_TRUE(SignInRules::Claim(p, 3));
    EXPECT_EQ(s.totalDiamond, diamonds + 200);
    EXPECT_EQ(s.BonusSignIn[3], 2);
    EXPECT_FALSE(SignInRules::Claim(p, 3));
    EXPECT_EQ(s.totalDiamond, diamonds + 200);
}

TEST_F(SignInRulesTest, DayFourteenUnlocksHeroSixWithFiveStarsOrGivesThirtyFiveStones) {
    s.BonusSignIn.fill(2);
    s.BonusSignIn[13] = 1;
    ASSERT_TRUE(SignInRules::Claim(p, 13));
    EXPECT_EQ(s.levelHero[6], 1);
    EXPECT_EQ(s.levelStarHero[6], 5);
    EXPECT_EQ(s.soulStone[6], 0);

    // Opening the day again by hand allows a second claim, now with hero 6 owned. Stones are paid
    // instead, and his 2 stars are not lifted to 5.
    s.BonusSignIn[13] = 1;
    s.levelHero[6] = 12;
    s.levelStarHero[6] = 2;
    ASSERT_TRUE(SignInRules::Claim(p, 13));
    EXPECT_EQ(s.soulStone[6], 35);
    EXPECT_EQ(s.levelHero[6], 12);
    EXPECT_EQ(s.levelStarHero[6], 2);
}

}  // namespace
