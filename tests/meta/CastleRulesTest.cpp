// The castle's growth: the lead over the stages passed, the price, the top level.
#include <string>

#include "CastleTestSupport.h"
#include "engine/ui/NumberText.h"
#include "meta/castle/CastleRules.h"
#include "services/NotificeController.h"

namespace {

using CastleRules::UpgradeResult;
using castletest::CastleFixture;

class CastleRulesTest : public CastleFixture {};

TEST_F(CastleRulesTest, ANewPlayerReachesLevelFourThenWaitsForTheFirstStage) {
    GameManager::totalCoin = 10'000'000;
    for (int level : {2, 3, 4}) {
        EXPECT_TRUE(CastleRules::CanGrow(GameManager::levelCastle, GameManager::key_stage));
        ASSERT_EQ(CastleRules::Upgrade(), UpgradeResult::Upgraded);
        EXPECT_EQ(GameManager::levelCastle, level);
    }
    const int coins = GameManager::totalCoin;
    EXPECT_FALSE(CastleRules::CanGrow(4, 0));
    const UpgradeResult refused = CastleRules::Upgrade();
    EXPECT_EQ(refused, UpgradeResult::LockedByStage);
    EXPECT_EQ(CastleRules::NoticeFor(refused), 0);
    EXPECT_EQ(NotificeController::Text(0), "You can upgrade your castle after passed 1 level!");
    EXPECT_EQ(GameManager::levelCastle, 4);
    EXPECT_EQ(GameManager::totalCoin, coins);

    GameManager::key_stage = 1;  // a stage passed opens one more level
    EXPECT_EQ(CastleRules::Upgrade(), UpgradeResult::Upgraded);
    EXPECT_EQ(GameManager::levelCastle, 5);
}

TEST_F(CastleRulesTest, ThePriceIsTheNextGradesGoldAndExactlyEnoughLeavesNothing) {
    const int price = PriceOfLevel(2);
    ASSERT_GT(price, 0);
    GameManager::totalCoin = price - 1;
    const UpgradeResult refused = CastleRules::Upgrade();
    EXPECT_EQ(refused, UpgradeResult::NotEnoughCoins);
    EXPECT_EQ(CastleRules::NoticeFor(refused), 5);
    EXPECT_EQ(GameManager::levelCastle, 1);
    EXPECT_EQ(GameManager::totalCoin, price - 1);

    GameManager::totalCoin = price;
    EXPECT_EQ(CastleRules::Upgrade(), UpgradeResult::Upgraded);
    EXPECT_EQ(GameManager::levelCastle, 2);
    EXPECT_EQ(GameManager::totalCoin, 0);
}

TEST_F(CastleRulesTest, TextsShowTheCurrentGradeAndTheGainOfTheNext) {
    GameManager::levelCastle = 10;
    GameManager::key_stage = 20;
    const TownGrade now = *ReadDataController::ds->GetTownGradeAtLevel(10);
    const TownGrade next = *ReadDataController::ds->GetTownGradeAtLevel(11);
    const auto t = CastleRules::Texts();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->level, "Lv:10");
    EXPECT_EQ(t->info[0], NumberText::Count(now.attack));
    EXPECT_EQ(t->info[1], NumberText::Count(now.defense));
    EXPECT_EQ(t->info[2], NumberText::Count(now.maxhp));
    EXPECT_EQ(t->increase[0], "+" + NumberText::Count(next.attack - now.attack));
    EXPECT_EQ(t->increase[2], "+" + NumberText::Count(next.maxhp - now.maxhp));
    EXPECT_EQ(t->price, NumberText::Count(next.gold));
    EXPECT_TRUE(t->nextShown);
}

TEST_F(CastleRulesTest, LevelNinetyNineReachesTheTopWhereNothingMoreHappens) {
    GameManager::levelCastle = 99;
    GameManager::key_stage = 120;
    GameManager::totalCoin = PriceOfLevel(100) + 7;
    EXPECT_TRUE(CastleRules::CanGrow(99, 120));
    ASSERT_EQ(CastleRules::Upgrade(), UpgradeResult::Upgraded);
    EXPECT_EQ(GameManager::levelCastle, 100);
    EXPECT_EQ(GameManager::totalCoin, 7);
    EXPECT_FALSE(CastleRules::CanGrow(100, 120));

    const auto t = CastleRules::Texts();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->price, "Max level");
    EXPECT_FALSE(t->nextShown);
    for (const std::string& gain : t->increase) EXPECT_EQ(gain, "+0");

    const UpgradeResult top = CastleRules::Upgrade();
    EXPECT_EQ(top, UpgradeResult::MaxLevel);
    EXPECT_EQ(CastleRules::NoticeFor(top), -1);
    EXPECT_EQ(GameManager::levelCastle, 100);
    EXPECT_EQ(GameManager::totalCoin, 7);
}

TEST_F(CastleRulesTest, TheMarkerConditionFollowsTheLeadAndTheTop) {
    struct Case {
        int level, key_stage;
        bool grows;
    };
    for (const Case c : {Case{1, 0, true}, Case{3, 0, true}, Case{4, 0, false}, Case{40, 36, false},
                         Case{40, 37, true}, Case{99, 120, true}, Case{100, 120, false}})
        EXPECT_EQ(CastleRules::CanGrow(c.level, c.key_stage), c.grows) << c.level << " at " << c.key_stage;
}

}  // namespace
