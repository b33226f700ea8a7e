// Whole battles, headless: the real scene, prefabs, skeletons and game database.
#include <string>

#include "BattleTestSupport.h"
#include "battle/SpawnEnemyController.h"
#include "battle/SystemWinController.h"
#include "engine/platform/Prefs.h"

namespace {

using battletest::BattleFixture;

// Plays battles to their end through the real frame loop and compares the report, the spawner, the
// progress and the saved values.
class BattleSceneTest : public BattleFixture {
protected:
    struct Result {
        BattleReport::Outcome outcome = BattleReport::Outcome::None;
        double seconds = 0;
        int coins = 0;
        int kills = 0;
    };

    /// Plays the battle of `stage` until it ends (at most `limit` game seconds).
    Result Play(int stage, double limit = 400) {
        bool ended = false;
        // Subscribed before StartBattle, which already runs a frame, so an early end is not
        // missed.
        const int handler = BattleEvents::OnBattleEnd([&](BattleReport::Outcome) { ended = true; });
        StartBattle(stage);
        // The limit counts game time from after the first frame; without it a battle that never
        // ends would hang the test.
        const double end = Time::timeExact + limit;
        while (!ended && Time::timeExact < end) Frames(1);
        // The handler captures a local by reference, so it must be removed before this function
        // returns.
        BattleEvents::Remove(handler);
        return {BattleReport::outcome(), BattleReport::gameSeconds(), GameManager::coinInStage,
                BattleReport::kills()};
    }
};

TEST_F(BattleSceneTest, StageOneIsWonWithAnEmptyTeamAndTheProgressIsWritten) {
    Random::InitState(2024);
    const Result r = Play(0);
    ASSERT_EQ(r.outcome, BattleReport::Outcome::Won);
    SpawnEnemyController* spawner = Find<SpawnEnemyController>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_GT(spawner->sumStage, 0);
    // The spawner's own counters and the report's must agree, with no enemy left alive.
    EXPECT_EQ(spawner->countDie, spawner->sumStage);
    EXPECT_EQ(spawner->sumEnemyInstance, 0);
    EXPECT_EQ(BattleReport::kills(), spawner->sumStage);
    EXPECT_EQ(BattleReport::spawned(), spawner->sumStage);
    EXPECT_GT(BattleReport::castleHP(), 0);

    const int stars = BattleReport::stars();
    EXPECT_GE(stars, 1);
    EXPECT_EQ(GameManager::stage, 1);
    EXPECT_EQ(GameManager::key_stage, 1);
    EXPECT_EQ(GameManager::key_star[0], stars);
    EXPECT_EQ(GameManager::totalStars, stars);
    EXPECT_EQ(GameManager::Tutorial, 1);
    EXPECT_EQ(GameManager::progressMission[2], spawner->sumStage);
    EXPECT_GT(GameManager::coinInStage, 0);
    // The expected totals build on the starting balances of 5000 coins and 200 diamonds.
    EXPECT_EQ(GameManager::totalCoin, 5000 + GameManager::coinInStage);
    // First clear of stage index 0: 20 diamonds on top of what was picked up.
    EXPECT_EQ(GameManager::totalDiamond, 200 + GameManager::diamondInStage + 20);

    // Saved before the panel opened.
    EXPECT_EQ(Prefs::GetInt("key_stage", -1), 1);
    // The -1 fallback makes a missing key fail instead of passing as a stored zero.
    EXPECT_EQ(Prefs::GetInt("totalStars", -1), stars);
    EXPECT_NE(Find<SystemWinController>(), nullptr);
    EXPECT_TRUE(GameManager::isStop);
}

TEST_F(BattleSceneTest, TheSameSeedPlaysTheSameBattle) {
    Random::InitState(77);
    const Result a = Play(2);
    // Rebuilding the fixture discards the first battle's progress and coins, so both runs start
    // alike.
    TearDown();
    SetUp();
    // SetUp seeds the generator with its own value, so the seed must be set again after it.
    Random::InitState(77);
    const Result b = Play(2);
    EXPECT_EQ(a.outcome, b.outcome);
    // Fixed frame steps let even the battle length repeat, not just the outcome.
    EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.kills, b.kills);
}

}  // namespace
