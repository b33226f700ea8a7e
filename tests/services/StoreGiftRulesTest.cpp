// The video gift's draw, without its panel.
#include <gtest/gtest.h>

#include <set>

#include "engine/time/Random.h"
#include "services/GiftReward.h"
#include "services/store/VideoGiftRules.h"
#include "state/GameManager.h"
#include "state/Progress.h"

namespace {

class VideoGiftRulesTest : public testing::Test {
protected:
    void SetUp() override {
        GameManager::ResetToDefaults();
        Random::ClearScript();
        // -1 is no hero index, so a draw that leaves typeSoul alone can be told from one that
        // picks hero 0.
        GiftReward::typeSoul = -1;
    }
    void TearDown() override {
        Random::ClearScript();
        GameManager::ResetToDefaults();
    }
    // Draw fills this with the indexes of the unlocked heroes. Tests pass the same vector to
    // several draws, so Draw has to refill it and not append.
    std::vector<int> listTam;
};

TEST_F(VideoGiftRulesTest, AboveFourIsTheDiamondGift) {
    // 5 is the lowest draw on the diamond side; 4, used in the next test, still gives the soul
    // gift.
    for (int r : {5, 9}) {
        Random::Script({double(r)});
        VideoGiftRules::Draw(Progress::Live(), listTam);
        EXPECT_EQ(GameManager::BonusGift, 1) << r;
        EXPECT_EQ(GiftReward::typeSoul, -1) << r;  // untouched
    }
}

TEST_F(VideoGiftRulesTest, TheSoulGiftPicksAnUnlockedHeroInIndexOrder) {
    // Level 0 means locked, which leaves heroes 0, 2, 6 and 10.
    GameManager::levelHero = {1, 0, 4, 0, 0, 0, 7, 0, 0, 0, 2};
    for (int pick : {0, 1, 2, 3}) {
        // The first value selects the soul gift and the second is a position in listTam, not a
        // hero index: pick 2 gives hero 6.
        Random::Script({4, double(pick)});
        VideoGiftRules::Draw(Progress::Live(), listTam);
        EXPECT_EQ(GameManager::BonusGift, 0);
        EXPECT_EQ(listTam, (std::vector<int>{0, 2, 6, 10}));
        EXPECT_EQ(GiftReward::typeSoul, listTam[pick]);
    }
}

TEST_F(VideoGiftRulesTest, WithOnlyTheFirstHeroUnlockedASoulGiftIsAlwaysForIt) {
    std::set<int> kinds;
    // The fixed seed makes the 200 draws repeatable, so the check for both kinds cannot pass on
    // one run and fail on the next.
    Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        VideoGiftRules::Draw(Progress::Live(), listTam);
        kinds.insert(GameManager::BonusGift);
        if (GameManager::BonusGift == 0) {
            EXPECT_EQ(GiftReward::typeSoul, 0);
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1}));  // both kinds come up
}

TEST_F(VideoGiftRulesTest, NoHeroUnlockedGivesDiamondsInsteadOfAnInvalidHero) {
    GameManager::levelHero.fill(0);
    // A draw of 0 would select the soul gift, but with no hero to receive it the result turns to
    // diamonds.
    Random::Script({0});
    VideoGiftRules::Draw(Progress::Live(), listTam);
    EXPECT_EQ(GameManager::BonusGift, 1);
    EXPECT_TRUE(listTam.empty());
}

}  // namespace
