// The mission ladders without the panel: a new player's first steps, the finished ladder,
// diamonds for skills and coins for the rest, and several steps claimed one after another.
#include "ChestTestSupport.h"
#include "engine/ui/NumberText.h"
#include "meta/mission/MissionRules.h"

namespace {

using chesttest::ChestFixture;
using MissionRulesTest = ChestFixture;

RewardData Step(int n) {
    return *ReadDataController::ds->GetRewardAtLevel(n);
}

TEST_F(MissionRulesTest, ANewPlayerSeesStepOneOfEveryLadder) {
    const RewardData one = Step(1);
    const MissionRules::MissionRow stage = MissionRules::Row(0);
    EXPECT_EQ(stage.allNumber, one.tongguan);
    EXPECT_EQ(stage.Bonuscoin, one.tongguanjl);
    EXPECT_EQ(stage.progress, "Progress : 0 / " + NumberText::Count(one.tongguan));
    EXPECT_EQ(stage.name, "Passed " + NumberText::Count(one.tongguan) + " stage");
    EXPECT_EQ(stage.button, "Receive");
    EXPECT_EQ(stage.sprite, "yilingbut");
    EXPECT_FALSE(stage.claimable);
    EXPECT_EQ(MissionRules::Row(1).name, "Got " + NumberText::Count(one.starNum) + " stars");
    EXPECT_EQ(MissionRules::Row(2).name, "Killed " + NumberText::Count(one.killOrc) + " monsters");
    EXPECT_EQ(MissionRules::Row(3).name, "Use skill " + NumberText::Count(one.skillnum) + " times");
    EXPECT_EQ(MissionRules::Row(3).reward, "X " + NumberText::Count(one.skillnumjl));
    EXPECT_FALSE(MissionRules::Claim(0));
    EXPECT_EQ(GameManager::receive[0], 0);
}

TEST_F(MissionRulesTest, SkillsPayDiamondsTheOtherKindsCoins) {
    for (int k = 0; k < 4; ++k) {
        GameManager::progressMission[static_cast<size_t>(k)] = 1'000'000;
        const int coins = GameManager::totalCoin, diamonds = GameManager::totalDiamond;
        const MissionRules::MissionRow row = MissionRules::Row(k);
        EXPECT_TRUE(row.claimable);
        EXPECT_EQ(row.sprite, "summonbut");
        const auto c = MissionRules::Claim(k);
        ASSERT_TRUE(c) << k;
        EXPECT_EQ(c->amount, row.Bonuscoin);
        EXPECT_EQ(c->diamonds, k == 3);
        EXPECT_EQ(GameManager::totalCoin - coins, k == 3 ? 0 : row.Bonuscoin) << k;
        EXPECT_EQ(GameManager::totalDiamond - diamonds, k == 3 ? row.Bonuscoin : 0) << k;
        EXPECT_EQ(GameManager::receive[static_cast<size_t>(k)], 1);
    }
}

TEST_F(MissionRulesTest, SeveralStepsMetAlreadyAreClaimedOneAfterAnother) {
    GameManager::progressMission[0] = 5;  // stages passed: steps 1..5 have targets 1..5
    int claims = 0;
    while (MissionRules::Claim(0)) ++claims;
    EXPECT_EQ(claims, 5);
    EXPECT_EQ(GameManager::receive[0], 5);
    EXPECT_EQ(MissionRules::Row(0).allNumber, Step(6).tongguan);
    EXPECT_FALSE(MissionRules::Row(0).claimable);
}

TEST_F(MissionRulesTest, AfterStepOneHundredTwentyTheRowReadsMax) {
    GameManager::receive[2] = 119;
    GameManager::progressMission[2] = Step(120).killOrc;
    ASSERT_TRUE(MissionRules::Claim(2));
    EXPECT_EQ(GameManager::receive[2], 120);
    const MissionRules::MissionRow row = MissionRules::Row(2);
    EXPECT_TRUE(row.finished);
    EXPECT_FALSE(row.claimable);
    EXPECT_EQ(row.button, "Max");
    EXPECT_EQ(row.sprite, "yilingbut");
    const std::string t = NumberText::Count(Step(120).killOrc);
    EXPECT_EQ(row.progress, "Progress : " + t + " / " + t);
    GameManager::progressMission[2] = 1'000'000'000;
    EXPECT_FALSE(MissionRules::Claim(2));
    EXPECT_EQ(GameManager::receive[2], 120);
}

}  // namespace
