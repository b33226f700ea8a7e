// Talents: availability inside a branch, the star prices, the top level, the free reset.
#include "CastleTestSupport.h"
#include "meta/talent/TalentRules.h"

namespace {

using castletest::CastleFixture;
using TalentRules::BuyResult;

class TalentRulesTest : public CastleFixture {};

TEST_F(TalentRulesTest, ANewPlayerCanChooseOnlyTheFourBranchRoots) {
    for (int i = 0; i < TalentRules::kCount; ++i)
        EXPECT_EQ(TalentRules::IsAvailable(i), i == 0 || i == 4 || i == 8 || i == 12) << "talent " << i;
    GameManager::totalStars = 100;
    EXPECT_EQ(TalentRules::Buy(1), BuyResult::Refused);
    EXPECT_EQ(GameManager::totalStars, 100);
    EXPECT_EQ(GameManager::levelTalent[1], 0);
}

TEST_F(TalentRulesTest, TheFirstLevelOfARootOpensTheNextTalentAtValueZero) {
    GameManager::totalStars = 2;
    EXPECT_EQ(TalentRules::UpgradeText(0), "UPGRADE 2");
    ASSERT_EQ(TalentRules::Buy(0), BuyResult::Bought);
    EXPECT_EQ(GameManager::totalStars, 0);
    EXPECT_EQ(GameManager::levelTalent[0], 1);
    EXPECT_EQ(TalentRules::Description(0), "Increase attack of castle: 10%");
    EXPECT_EQ(TalentRules::UpgradeText(0), "UPGRADE 3");
    EXPECT_TRUE(TalentRules::IsAvailable(1));
    EXPECT_FALSE(TalentRules::IsAvailable(2));
    EXPECT_EQ(TalentRules::Description(1), "Increase crit chance of castle: 0%");
}

TEST_F(TalentRulesTest, TooFewStarsChangeNothing) {
    GameManager::levelTalent[4] = 2;  // next level costs 4
    GameManager::totalStars = 3;
    EXPECT_EQ(TalentRules::Buy(4), BuyResult::NotEnoughStars);
    EXPECT_EQ(GameManager::totalStars, 3);
    EXPECT_EQ(GameManager::levelTalent[4], 2);
}

TEST_F(TalentRulesTest, EveryTalentToTheTopCostsThreeHundredTwentyStars) {
    GameManager::totalStars = 320;
    // Branch by branch, each talent to level 5 before the next one opens.
    for (int i = 0; i < TalentRules::kCount; ++i) {
        int paid = 0;
        for (int level = 0; level < TalentRules::kMaxLevel; ++level) {
            paid += TalentRules::Cost(i);
            ASSERT_EQ(TalentRules::Buy(i), BuyResult::Bought) << "talent " << i << " level " << level;
        }
        EXPECT_EQ(paid, 20);
    }
    EXPECT_EQ(GameManager::totalStars, 0);
    EXPECT_EQ(TalentRules::UpgradeText(4), "MAX LEVEL");
    EXPECT_EQ(TalentRules::Description(4), "Increase HP of castle: 50000");
    EXPECT_EQ(TalentRules::Description(13), "Reduce skill cooldown: 60%");
    GameManager::totalStars = 50;
    EXPECT_EQ(TalentRules::Buy(4), BuyResult::Refused);
    EXPECT_EQ(GameManager::totalStars, 50);
    EXPECT_EQ(GameManager::levelTalent[4], 5);
}

TEST_F(TalentRulesTest, ResetGivesBackTheStarsOfThePassedStagesWhateverWasSpent) {
    GameManager::key_stage = 4;
    GameManager::key_star[0] = 3;
    GameManager::key_star[1] = 2;
    GameManager::key_star[2] = 3;
    GameManager::key_star[3] = 1;
    GameManager::key_star[4] = 3;  // not passed: a stale entry does not count
    GameManager::levelTalent = {5, 2, 0, 0, 1, 0, 0, 0, 3, 3, 1, 0, 0, 0, 0, 0};
    GameManager::totalStars = 1;
    TalentRules::Reset();
    EXPECT_EQ(GameManager::totalStars, 9);
    EXPECT_EQ(TalentRules::StarsEarned(), 9);
    for (int level : GameManager::levelTalent) EXPECT_EQ(level, 0);
}

TEST_F(TalentRulesTest, DamagedSavedLevelsAreReadInsideTheTable) {
    GameManager::levelTalent[0] = 9;
    GameManager::levelTalent[4] = -3;
    GameManager::key_stage = 500;
    GameManager::key_star.fill(3);
    EXPECT_EQ(TalentRules::Description(0), "Increase attack of castle: 30%");
    EXPECT_EQ(TalentRules::UpgradeText(0), "MAX LEVEL");
    EXPECT_EQ(TalentRules::Description(4), "Increase HP of castle: 0");
    EXPECT_EQ(TalentRules::StarsEarned(), 360);
}

}  // namespace
