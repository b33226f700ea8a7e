// A video gift on top of a full counter keeps the counter at int's maximum.
#include <gtest/gtest.h>

#include <limits>

#include "services/GiftReward.h"
#include "state/GameManager.h"
#include "state/Progress.h"

TEST(GiftSaturationTest, GiftsStopAtTheMaximum) {
    constexpr int kMax = std::numeric_limits<int>::max();
    GameManager::ResetToDefaults();
    GameManager::totalDiamond = kMax - 1;
    GameManager::BonusGift = 1;
    GiftReward::Grant(Progress::Live());
    EXPECT_EQ(GameManager::totalDiamond, kMax);
    GameManager::BonusGift = 0;
    GiftReward::typeSoul = 2;
    GameManager::soulStone[2] = kMax;
    GiftReward::Grant(Progress::Live());
    EXPECT_EQ(GameManager::soulStone[2], kMax);
    GiftReward::typeSoul = 0;
    GameManager::ResetToDefaults();
}
