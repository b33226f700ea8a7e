// What is worn on the equipment screens reaches the next battle's statistics by the per-type
// table: only the battle team's items count, and taking an item off takes its bonus away.
#include "EquipTestSupport.h"
#include "battle/loading/LoadingModule.h"
#include "data/TableRecords.h"
#include "meta/equipment/EquipmentRules.h"
#include "state/Progress.h"

namespace {

using equiptest::EquipFixture;
using equiptest::Own;
namespace R = EquipmentRules;

class EquipInBattleTest : public EquipFixture {
protected:
    static void EnterBattleLoading() {
        LoadingModule::RegisterScenes();
        SceneManager::LoadSceneImmediate(LoadingModule::kLoadingGamePlay);
        Frames(1);
    }
    static EquipmentBase Row(int level) { return *ReadDataController::ds->GetEquipmentBaseAtLevel(level); }
};

TEST_F(EquipInBattleTest, WornItemsOfTheTeamRaiseTheBattleStatisticsByType) {
    GameManager::levelHero[3] = 4;
    GameManager::allHeroBattle = {-1, 0, -1, -1};
    const int frost = Own(2, 3);     // castle HP and hero attack, x1.65
    const int banner = Own(25, 5);   // crossbow and hero attack, x0.65
    const int gem = Own(23, 1);      // hero crit, x0.75
    const int benched = Own(14, 9);  // on a hero outside the team: nothing
    ASSERT_TRUE(R::Equip(Progress::Live(), 0, 0, frost));
    ASSERT_TRUE(R::Equip(Progress::Live(), 0, 3, banner));
    ASSERT_TRUE(R::Equip(Progress::Live(), 0, 5, gem));
    ASSERT_TRUE(R::Equip(Progress::Live(), 3, 1, benched));

    EnterBattleLoading();
    const EquipmentBase r3 = Row(3), r5 = Row(5), r1 = Row(1);
    EXPECT_FLOAT_EQ(GameManager::HPCastle, 1.65f * static_cast<float>(r3.addHp));
    EXPECT_FLOAT_EQ(GameManager::AtkCastle, 0.65f * static_cast<float>(r5.attack));
    EXPECT_FLOAT_EQ(GameManager::AtkHeroes[0],
                    1.65f * static_cast<float>(r3.attack) + 0.65f * static_cast<float>(r5.attack));
    EXPECT_FLOAT_EQ(GameManager::CritHeroes[0], 0.75f * r1.critrate);
    EXPECT_EQ(GameManager::AtkHeroes[3], 0);
    EXPECT_EQ(GameManager::DefCastle, 0);

    R::TakeOff(Progress::Live(), 0, 0);
    EnterBattleLoading();
    EXPECT_EQ(GameManager::HPCastle, 0);
    EXPECT_FLOAT_EQ(GameManager::AtkHeroes[0], 0.65f * static_cast<float>(r5.attack));
}

}  // namespace
