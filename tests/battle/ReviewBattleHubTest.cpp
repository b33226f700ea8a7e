// The battle hub's smaller promises: what the totem panel says, the music following the pause
// panel's sound button, the pause button in the tutorial battles, the goblin mine's waves and the
// lose panel's bonuses.
#include <algorithm>
#include <string>

#include "BattleTestSupport.h"
#include "battle/SpawnEnemyController.h"
#include "battle/SystemLoseController.h"
#include "battle/SystemPauseController.h"
#include "battle/SystemStartController.h"
#include "battle/SystemWinController.h"
#include "engine/audio/Audio.h"
#include "engine/render/TextMesh.h"

namespace {

using battletest::BattleFixture;

// Opens real battles with StartBattle, or a single panel from its prefab, presses buttons by
// calling their handlers, and compares what is shown with the tables and counters behind it.
// Tutorial step, levels and takings are statics that are read while a battle or panel starts, so a
// test sets them first. Tests that loop over cases repeat SetUp and TearDown to begin each case
// afresh.
class ReviewBattleHubTest : public BattleFixture {};

TEST_F(ReviewBattleHubTest, TheTotemPanelNamesLevelAndPercentage) {
    // The two levels differ, so a panel that used the wrong totem's level would show a wrong
    // number for at least one of them.
    GameManager::levelTotem[0] = 3;
    GameManager::levelTotem[5] = 2;
    StartBattle(7);
    Frames(1);
    SystemStartController* start = Find<SystemStartController>();
    ASSERT_NE(start, nullptr);
    for (int id : {0, 5}) {
        // The scripted value replaces the next random draw, which makes the panel choose this
        // totem; the assertion below confirms that it did.
        Random::Script({static_cast<double>(id)});
        start->randomTotemStart();
        ASSERT_EQ(GameManager::idTotem, id);
        EXPECT_EQ(start->textMeshNameTotem->text, SystemStartController::nameTotem[static_cast<size_t>(id)]);
        EXPECT_EQ(start->textMeshLevelTotem->text, "Lv:" + std::to_string(GameManager::levelTotem[id]));
        // Long descriptions break into lines; the words are the description's own.
        std::string des = start->textMeshDesTotem->text;
        // The panel breaks a line where the description has a space, so turning breaks back into
        // spaces restores the original wording.
        std::replace(des.begin(), des.end(), '\n', ' ');
        // The percentages are stored from level 1 on, so level 3 reads column 2 and level 2 reads
        // column 1.
        EXPECT_EQ(des, std::string(SystemStartController::desTotem[static_cast<size_t>(id)]) +
                           std::to_string(GameManager::InfoTotem[id][GameManager::levelTotem[id] - 1]) + "%");
    }
}

TEST_F(ReviewBattleHubTest, MusicFollowsTheSoundButtonWhenThePauseCloses) {
    UIGamePlayController* ui = StartBattle(0);
    ASSERT_FALSE(ui->MusicGamePlay->mute);
    ui->OnclickPause();
    Frames(1);
    SystemPauseController* pause = Find<SystemPauseController>();
    ASSERT_NE(pause, nullptr);
    // The button changes only the stored setting. The music source is brought into line by
    // OnclickContinue, and the checks after it run without a frame between, so that must happen
    // inside the call.
    pause->OnclickBtnSound();
    EXPECT_EQ(GameManager::key_sound, 0);
    EXPECT_FALSE(ui->MusicGamePlay->mute) << "the music follows on continue";
    pause->OnclickContinue();
    EXPECT_TRUE(ui->MusicGamePlay->mute);
    // Closing the panel also has to set time running at normal speed again.
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(ReviewBattleHubTest, ThePauseButtonIsHiddenInTheTutorialBattles) {
    // The steps are not a simple range: the button is hidden at 0 and 2 but shown at 1 between
    // them, and again from 3 on in the steps tried.
    for (auto [tutorial, shown] : {std::pair{0, false}, {1, true}, {2, false}, {3, true}, {10, true}}) {
        SetUp();
        // Set after SetUp, which starts the case afresh, and before StartBattle, during which the
        // button's visibility is decided.
        GameManager::Tutorial = tutorial;
        UIGamePlayController* ui = StartBattle(0);
        EXPECT_EQ(ui->btnPause->activeSelf(), shown) << tutorial;
        TearDown();
    }
}

TEST_F(ReviewBattleHubTest, TheGoblinMinePlaysEveryRowOfItsTable) {
    UIGamePlayController* ui = StartBattle(GameManager::kGoblinMineStage);
    SpawnEnemyController* spawner = ui->spawnEnemy.Get();
    // The table is read directly from the data service, so the expected counts follow the data and
    // need no change when rows are added.
    const std::vector<level2> all = ReadDataController::ds->GetWave2();
    ASSERT_FALSE(all.empty());
    // The spawner has three lists for its rows. The mine fills only the second; rows in another
    // list would mean the stage was taken for a different mode.
    EXPECT_EQ(spawner->DataInstance2.size(), all.size());
    EXPECT_TRUE(spawner->DataInstance.empty());
    EXPECT_TRUE(spawner->DataInstance3.empty());
    EXPECT_EQ(spawner->sumStage, static_cast<int>(all.size()));
    EXPECT_EQ(spawner->textMeshInstance->text, std::to_string(all.size())) << "counts down from the rows";
    // Waiting until just past the first row's time must bring out at least one enemy, which lowers
    // the count of those still to come.
    Seconds(static_cast<double>(all.front().time) + 0.1);
    EXPECT_LT(spawner->sumEnemyInstance, static_cast<int>(all.size())) << "no totem choice: the waves run";
}

TEST_F(ReviewBattleHubTest, TheLosePanelPaysTheBonusesWithoutTheFirstClear) {
    // The mine is chosen so that the same panel also shows its missing replay button.
    GameManager::stage = GameManager::kGoblinMineStage;
    GameManager::idTotem = 2;
    GameManager::levelTalent[15] = 2;
    GameManager::coinInStage = 200;
    GameManager::diamondInStage = 15;
    const int coins = GameManager::totalCoin, diamonds = GameManager::totalDiamond;
    GameObject* g = Resources::Instantiate("UIGamePlay/systemLose");
    Frames(1);
    auto* lose = g->GetComponent<SystemLoseController>();
    // The two tables are indexed differently: a totem's level 1 is column 0, while a talent's
    // level 2 is column 2. Multiplying before dividing keeps the percentage exact until the final
    // rounding down.
    const int coinBonus = 200 * GameManager::InfoTotem[2][0] / 100;
    const int diamondBonus = 15 * GameManager::InfoTalent[15][2] / 100;
    EXPECT_EQ(lose->coinBonus, coinBonus);
    EXPECT_EQ(lose->diamonBonus, diamondBonus);
    // Only the bonuses reach the totals here. The 200 coins and 15 diamonds themselves are shown
    // but not added by the panel, and no first-clear diamonds come with a loss.
    EXPECT_EQ(GameManager::totalCoin - coins, coinBonus);
    EXPECT_EQ(GameManager::totalDiamond - diamonds, diamondBonus);
    EXPECT_EQ(lose->textMeshCoinBonus->text, "(+" + std::to_string(coinBonus) + ")");
    EXPECT_EQ(lose->textMeshDiamondBonus->text, "(+" + std::to_string(diamondBonus) + ")");
    EXPECT_EQ(lose->textMeshCoin->text, "200");
    EXPECT_EQ(lose->textMeshDiamond->text, "15");
    EXPECT_FALSE(lose->btnReplay->activeSelf()) << "the mine has no replay";
}

TEST_F(ReviewBattleHubTest, TheWinPanelStartsAfterTheProgressIsWritten) {
    struct Case {
        int tutorial;
        bool first;
        bool next;
    } cases[] = {{2, true, false}, {10, true, true}, {10, false, true}};
    for (const Case& c : cases) {
        SetUp();
        GameManager::Tutorial = c.tutorial;
        // A stored star marks the stage as already won. It must stand before the battle starts, or
        // the win would count as a first clear.
        if (!c.first) GameManager::key_star[3] = 1;
        UIGamePlayController* ui = StartBattle(3);
        const int diamonds = GameManager::totalDiamond;
        ui->WinStage();
        // Lets the timed win sequence run until its panel has appeared and gone through its own
        // start.
        Seconds(3.1);
        SystemWinController* w = Find<SystemWinController>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->curStage, 3);
        // The win itself stores stars for the stage, so whether it was the first has to be settled
        // before that write and handed to the panel.
        EXPECT_EQ(w->isFirst, c.first);
        EXPECT_EQ(w->stars, 3);
        // Stage index 3 lies in the first group of ten, so its first clear pays 0 + 20 diamonds; a
        // repeated win pays none.
        EXPECT_EQ(GameManager::totalDiamond - diamonds, c.first ? 20 : 0) << c.tutorial;
        EXPECT_EQ(w->textMeshDiamond->text, c.first ? "20" : "0") << c.tutorial;
        EXPECT_EQ(w->btnNext->activeSelf(), c.next) << "the panel sees tutorial step " << GameManager::Tutorial;
        TearDown();
    }
}

}  // namespace
