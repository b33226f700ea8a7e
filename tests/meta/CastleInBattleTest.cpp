// What is raised between battles reaches the next battle: the castle's grade and talent 4 its
// hit points, totem 0 the energy gained, talent 12 and the gold totem the coin bonus.
#include "CastleTestSupport.h"
#include "battle/BattleRules.h"
#include "battle/CastleController.h"
#include "battle/UIGamePlayController.h"
#include "engine/core/SceneManager.h"
#include "meta/castle/CastleRules.h"
#include "meta/talent/TalentRules.h"
#include "meta/totem/TotemRules.h"
#include "state/Progress.h"

namespace {

using castletest::CastleFixture;

// Buys upgrades through the castle, talent and totem rules and checks that battle figures change
// with them. Hit points are read from a castle in a newly loaded battle scene, while energy and
// coin bonuses are asked of BattleRules directly. Both sides meet in the live progress: each
// purchase writes it and the battle code reads it.
class CastleInBattleTest : public CastleFixture {
protected:
    void TearDown() override {
        BattleModule::Apply({});
        CastleFixture::TearDown();
    }
    /// Maximum hit points of the castle in a fresh battle of stage 1.
    float CastleMaxHP() {
        GameManager::stage = 0;
        GameManager::isDragon = false;
        // Loads the scene anew on every call, so the castle is built from the progress as it
        // stands now.
        SceneManager::LoadSceneImmediate("GamePlay");
        Frames(1);
        const CastleController* castle = Find<CastleController>();
        // The -1 for a castle that was not found fails the check that the base is above 0.
        return castle ? castle->healthMaxHouse : -1;
    }
};

TEST_F(CastleInBattleTest, TalentFourAndTheCastleLevelRaiseTheNextBattlesHitPoints) {
    const float base = CastleMaxHP();
    ASSERT_GT(base, 0);
    EXPECT_EQ(base, static_cast<float>(ReadDataController::ds->GetTownGradeAtLevel(1)->maxhp));

    GameManager::totalStars = 2;
    ASSERT_EQ(TalentRules::Buy(Progress::Live(), 4), TalentRules::BuyResult::Bought);
    EXPECT_EQ(CastleMaxHP(), base + 5000);

    // Exactly the price of level 2. The talent's 5000 must stay on top of the new grade's hit
    // points.
    GameManager::totalCoin = PriceOfLevel(2);
    ASSERT_EQ(CastleRules::Upgrade(Progress::Live(), ReadDataController::Service()),
              CastleRules::UpgradeResult::Upgraded);
    EXPECT_EQ(CastleMaxHP(),
              static_cast<float>(ReadDataController::ds->GetTownGradeAtLevel(2)->maxhp + 5000));
}

TEST_F(CastleInBattleTest, RaisedTotemsAndTalentsChangeTheBattlesFigures) {
    EXPECT_EQ(BattleRules::MPGain(100, 0), 120);
    GameManager::totalDiamond = 50;
    ASSERT_EQ(TotemRules::Raise(Progress::Live(), 0), TotemRules::RaiseResult::Raised);
    EXPECT_EQ(BattleRules::MPGain(100, 0), 140);

    EXPECT_EQ(BattleRules::CoinBonusPercent(2), 50);
    // Filled up again so the second raise does not depend on what the first one left.
    GameManager::totalDiamond = 50;
    ASSERT_EQ(TotemRules::Raise(Progress::Live(), 2), TotemRules::RaiseResult::Raised);
    GameManager::totalStars = 2;
    ASSERT_EQ(TalentRules::Buy(Progress::Live(), 12), TalentRules::BuyResult::Bought);
    // The totem's share rises from 50 to 75 and talent 12 adds 25, giving 100. For argument 6 only
    // the talent's 25 remains.
    EXPECT_EQ(BattleRules::CoinBonusPercent(2), 75 + 25);
    EXPECT_EQ(BattleRules::CoinBonusPercent(6), 25);
}

}  // namespace
