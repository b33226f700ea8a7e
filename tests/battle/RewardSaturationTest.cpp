// Rewards added to counters near int's limit stop at it instead of wrapping negative.
#include <limits>

#include "BattleTestSupport.h"
#include "battle/AllDropController.h"
#include "battle/BattleRules.h"
#include "battle/SoulHeroDrop.h"
#include "battle/SystemWinController.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/NumberText.h"

namespace {

using battletest::BattleFixture;
constexpr int kMax = std::numeric_limits<int>::max();

// Places the counters a few units below int's maximum, lets the ordinary reward paths run and
// expects exactly that maximum. Each reward is larger than the room left, because one that fitted
// would pass without any limiting.
class RewardSaturationTest : public BattleFixture {};

TEST_F(RewardSaturationTest, AWinNearTheLimitKeepsEveryTotalAtTheMaximum) {
    GameManager::totalCoin = kMax - 100;
    // Only 5 diamonds fit, while the first clear of stage index 0 alone pays 20.
    GameManager::totalDiamond = kMax - 5;
    GameManager::idTotem = 2;  // gold totem: a coin bonus on top
    GameManager::levelTalent[15] = 5;
    GameManager::coinInStage = 600;
    GameManager::diamondInStage = 10;
    GameObject* g = Resources::Instantiate("UIGamePlay/systemWin");
    auto* w = g->GetComponent<SystemWinController>();
    w->curStage = 0;
    w->stars = 3;
    w->isFirst = true;
    Frames(1);
    EXPECT_EQ(GameManager::totalCoin, kMax);
    EXPECT_EQ(GameManager::totalDiamond, kMax);
    // Doubling now reaches both limits: the total is already full, and twice the stage coins is
    // far beyond int's range.
    GameManager::coinInStage = kMax - 1;
    w->DoubleGold();
    EXPECT_EQ(GameManager::totalCoin, kMax);
    EXPECT_EQ(w->textMeshCoin->text, NumberText::Count(kMax));
}

TEST_F(RewardSaturationTest, DropsStarsAndMissionCountsStopAtTheMaximum) {
    StartBattle(0);  // resets the battle's takings
    // Has to follow StartBattle, which would otherwise clear the stage counters set here.
    GameManager::totalCoin = kMax - 3;
    GameManager::totalDiamond = kMax - 1;
    GameManager::coinInStage = kMax - 2;
    GameManager::diamondInStage = kMax;
    GameManager::soulStone[0] = kMax;
    GameManager::SoulDrop[0] = kMax;
    // Each pickup is worth 9, more than the 3 coins and 1 diamond of room in the totals.
    for (const char* pickup : {"Drop/Coin", "Drop/Diamond"})
        Resources::Instantiate(pickup, Vec3{2, -1, 0})->GetComponent<AllDropController>()->number = 9;
    // Hero 0 is the only owned hero here, so the random choice can only fall on the counters
    // filled above.
    Resources::Instantiate("SoulHeroDrop", Vec3{0, 0, 0});
    Seconds(1.4);
    EXPECT_EQ(GameManager::totalCoin, kMax);
    EXPECT_EQ(GameManager::coinInStage, kMax);
    EXPECT_EQ(GameManager::totalDiamond, kMax);
    EXPECT_EQ(GameManager::diamondInStage, kMax);
    EXPECT_EQ(GameManager::soulStone[0], kMax);
    EXPECT_EQ(GameManager::SoulDrop[0], kMax);

    // Room for one more star, while the win below brings three.
    GameManager::totalStars = kMax - 1;
    GameManager::isDragon = false;
    GameManager::stage = 4;
    BattleRules::WriteWinProgress(4, 3);
    EXPECT_EQ(GameManager::totalStars, kMax);
}

}  // namespace
