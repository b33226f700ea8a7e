// Talents: availability inside a branch, the star prices, the top level, the free reset.
#include <gtest/gtest.h>

#include "meta/talent/TalentRules.h"
#include "support/RulesKit.h"

namespace {

using TalentRules::BuyResult;

// Checks the talent rules on plain progress data, with no scene or panel. A test prepares stars,
// levels and passed stages in s, calls the rules through p, then looks at both the returned
// BuyResult and the fields of s. Refused stands for a locked talent or one at the top, while
// NotEnoughStars is kept for a price that cannot be paid.
class TalentRulesTest : public ::testing::Test, protected testkit::RulesProgress {};

TEST_F(TalentRulesTest, ANewPlayerCanChooseOnlyTheFourBranchRoots) {
    for (int i = 0; i < TalentRules::kCount; ++i)
        EXPECT_EQ(TalentRules::IsAvailable(p, i), i == 0 || i == 4 || i == 8 || i == 12) << "talent " << i;
    // With 100 stars the price cannot be the reason, so the refusal comes from talent 1 being
    // locked.
    s.totalStars = 100;
    EXPECT_EQ(TalentRules::Buy(p, 1), BuyResult::Refused);
    EXPECT_EQ(s.totalStars, 100);
    EXPECT_EQ(s.levelTalent[1], 0);
}

TEST_F(TalentRulesTest, TheFirstLevelOfARootOpensTheNextTalentAtValueZero) {
    s.totalStars = 2;
    EXPECT_EQ(TalentRules::UpgradeText(p, 0), "UPGRADE 2");
    ASSERT_EQ(TalentRules::Buy(p, 0), BuyResult::Bought);
    EXPECT_EQ(s.totalStars, 0);
    EXPECT_EQ(s.levelTalent[0], 1);
    EXPECT_EQ(TalentRules::Description(p, 0), "Increase attack of castle: 10%");
    EXPECT_EQ(TalentRules::UpgradeText(p, 0), "UPGRADE 3");
    EXPECT_TRUE(TalentRules::IsAvailable(p, 1));
    // One level opens just the next talent: talent 2 still waits for a level in talent 1.
    EXPECT_FALSE(TalentRules::IsAvailable(p, 2));
    EXPECT_EQ(TalentRules::Description(p, 1), "Increase crit chance of castle: 0%");
}

TEST_F(TalentRulesTest, TooFewStarsChangeNothing) {
    s.levelTalent[4] = 2;  // next level costs 4
    s.totalStars = 3;
    // The price is the current level plus 2, here 4 against 3 stars. A failed purchase must take
    // no part of the balance.
    EXPECT_EQ(TalentRules::Buy(p, 4), BuyResult::NotEnoughStars);
    EXPECT_EQ(s.totalStars, 3);
    EXPECT_EQ(s.levelTalent[4], 2);
}

TEST_F(TalentRulesTest, EveryTalentToTheTopCostsThreeHundredTwentyStars) {
    // One talent costs 2 + 3 + 4 + 5 + 6 = 20 stars, and 16 talents make 320, so the balance must
    // end at exactly 0.
    s.totalStars = 320;
    // Branch by branch, each talent to level 5 before the next one opens.
    for (int i = 0; i < TalentRules::kCount; ++i) {
        int paid = 0;
        for (int level = 0; level < TalentRules::kMaxLevel; ++level) {
            // The price is read before buying, because the purchase raises the level and with it
            // the next price.
            paid += TalentRules::Cost(p, i);
            ASSERT_EQ(TalentRules::Buy(p, i), BuyResult::Bought) << "talent " << i << " level " << level;
        }
        EXPECT_EQ(paid, 20);
    }
    EXPECT_EQ(s.totalStars, 0);
    EXPECT_EQ(TalentRules::UpgradeText(p, 4), "MAX LEVEL");
    EXPECT_EQ(TalentRules::Description(p, 4), "Increase HP of castle: 50000");
    EXPECT_EQ(TalentRules::Description(p, 13), "Reduce skill cooldown: 60%");
    // Fresh stars show that the cap itself refuses a sixth level.
    s.totalStars = 50;
    EXPECT_EQ(TalentRules::Buy(p, 4), BuyResult::Refused);
    EXPECT_EQ(s.totalStars, 50);
    EXPECT_EQ(s.levelTalent[4], 5);
}

TEST_F(TalentRulesTest, ResetGivesBackTheStarsOfThePassedStagesWhateverWasSpent) {
    s.key_stage = 4;
    s.key_star[0] = 3;
    s.key_star[1] = 2;
    s.key_star[2] = 3;
    s.key_star[3] = 1;
    s.key_star[4] = 3;  // not passed: a stale entry does not count
    s.levelTalent = {5, 2, 0, 0, 1, 0, 0, 0, 3, 3, 1, 0, 0, 0, 0, 0};
    // The leftover star is replaced, not added to: 3 + 2 + 3 + 1 gives 9, not 10.
    s.totalStars = 1;
    TalentRules::Reset(p);
    EXPECT_EQ(s.totalStars, 9);
    EXPECT_EQ(TalentRules::StarsEarned(p), 9);
    for (int level : s.levelTalent) EXPECT_EQ(level, 0);
}

TEST_F(TalentRulesTest, DamagedSavedLevelsAreReadInsideTheTable) {
    // Levels are limited when read: 9 counts as 5 and shows 30%, and -3 counts as 0.
    s.levelTalent[0] = 9;
    s.levelTalent[4] = -3;
    // A stage count past the end of the star table must not read beyond it; 360 is 120 entries of
    // 3 stars.
    s.key_stage = 500;
    s.key_star.fill(3);
    EXPECT_EQ(TalentRules::Description(p, 0), "Increase attack of castle: 30%");
    EXPECT_EQ(TalentRules::UpgradeText(p, 0), "MAX LEVEL");
    EXPECT_EQ(TalentRules::Description(p, 4), "Increase HP of castle: 0");
    EXPECT_EQ(TalentRules::StarsEarned(p), 360);
}

}  // namespace
