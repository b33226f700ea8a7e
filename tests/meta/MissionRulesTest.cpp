// The mission ladders without the panel: a new player's first steps, the finished ladder,
// diamonds for skills and coins for the rest, and several steps claimed one after another.
#include <gtest/gtest.h>

#include "engine/ui/NumberText.h"
#include "meta/mission/MissionRules.h"
#include "support/RulesKit.h"

namespace {

// Checks the mission rules on plain progress data, with no scene or panel. Tests write the state
// through s, pass p to MissionRules::Row and MissionRules::Claim, and read the effect back from s.
// Row describes the step after the last one claimed, while Claim pays for it and moves receive on
// by one, so a test that needs a step's values reads Row before claiming.
class MissionRulesTest : public ::testing::Test, protected testkit::RulesProgress {
protected:
    const DataService& data = testkit::GameData();
    // Returns a copy of the step's table row. The lookup is dereferenced unchecked, so n must be a
    // level the table has.
    RewardData Step(int n) const { return *data.GetRewardAtLevel(n); }
};

TEST_F(MissionRulesTest, ANewPlayerSeesStepOneOfEveryLadder) {
    const RewardData one = Step(1);
    const MissionRules::MissionRow stage = MissionRules::Row(p, data, 0);
    EXPECT_EQ(stage.allNumber, one.tongguan);
    EXPECT_EQ(stage.Bonuscoin, one.tongguanjl);
    EXPECT_EQ(stage.progress, "Progress : 0 / " + NumberText::Count(one.tongguan));
    EXPECT_EQ(stage.name, "Passed " + NumberText::Count(one.tongguan) + " stage");
    EXPECT_EQ(stage.button, "Receive");
    EXPECT_EQ(stage.sprite, "yilingbut");
    EXPECT_FALSE(stage.claimable);
    EXPECT_EQ(MissionRules::Row(p, data, 1).name, "Got " + NumberText::Count(one.starNum) + " stars");
    EXPECT_EQ(MissionRules::Row(p, data, 2).name, "Killed " + NumberText::Count(one.killOrc) + " monsters");
    EXPECT_EQ(MissionRules::Row(p, data, 3).name, "Use skill " + NumberText::Count(one.skillnum) + " times");
    EXPECT_EQ(MissionRules::Row(p, data, 3).reward, "X " + NumberText::Count(one.skillnumjl));
    // A claim on an unmet step gives an empty result and leaves receive at 0.
    EXPECT_FALSE(MissionRules::Claim(p, data, 0));
    EXPECT_EQ(s.receive[0], 0);
}

TEST_F(MissionRulesTest, SkillsPayDiamondsTheOtherKindsCoins) {
    for (int k = 0; k < 4; ++k) {
        s.progressMission[static_cast<size_t>(k)] = 1'000'000;
        // Taken afresh on each pass, so the differences below show what this one claim paid and
        // that the other currency did not move.
        const int coins = s.totalCoin, diamonds = s.totalDiamond;
        const MissionRules::MissionRow row = MissionRules::Row(p, data, k);
        EXPECT_TRUE(row.claimable);
        EXPECT_EQ(row.sprite, "summonbut");
        const auto c = MissionRules::Claim(p, data, k);
        ASSERT_TRUE(c) << k;
        EXPECT_EQ(c->amount, row.Bonuscoin);
        EXPECT_EQ(c->diamonds, k == 3);
        EXPECT_EQ(s.totalCoin - coins, k == 3 ? 0 : row.Bonuscoin) << k;
        EXPECT_EQ(s.totalDiamond - diamonds, k == 3 ? row.Bonuscoin : 0) << k;
        EXPECT_EQ(s.receive[static_cast<size_t>(k)], 1);
    }
}

TEST_F(MissionRulesTest, SeveralStepsMetAlreadyAreClaimedOneAfterAnother) {
    s.progressMission[0] = 5;  // stages passed: steps 1..5 have targets 1..5
    // The loop ends when Claim comes back empty. Progress 5 meets targets 1 to 5, so five claims
    // succeed and the sixth attempt fails, leaving the row on step 6.
    int claims = 0;
    while (MissionRules::Claim(p, data, 0)) ++claims;
    EXPECT_EQ(claims, 5);
    EXPECT_EQ(s.receive[0], 5);
    EXPECT_EQ(MissionRules::Row(p, data, 0).allNumber, Step(6).tongguan);
    EXPECT_FALSE(MissionRules::Row(p, data, 0).claimable);
}

TEST_F(MissionRulesTest, AfterStepOneHundredTwentyTheRowReadsMax) {
    // With 119 steps claimed, the next is the last one. Progress is set to exactly its target,
    // which shows that reaching the number is enough.
    s.receive[2] = 119;
    s.progressMission[2] = Step(120).killOrc;
    ASSERT_TRUE(MissionRules::Claim(p, data, 2));
    EXPECT_EQ(s.receive[2], 120);
    const MissionRules::MissionRow row = MissionRules::Row(p, data, 2);
    EXPECT_TRUE(row.finished);
    EXPECT_FALSE(row.claimable);
    EXPECT_EQ(row.button, "Max");
    EXPECT_EQ(row.sprite, "yilingbut");
    const std::string t = NumberText::Count(Step(120).killOrc);
    EXPECT_EQ(row.progress, "Progress : " + t + " / " + t);
    // Finished depends on receive, not on the count: however far progress grows, there is no step
    // 121 to claim.
    s.progressMission[2] = 1'000'000'000;
    EXPECT_FALSE(MissionRules::Claim(p, data, 2));
    EXPECT_EQ(s.receive[2], 120);
}

}  // namespace
