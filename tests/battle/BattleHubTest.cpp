// The battle controller: MP, the coin counter, the speed and pause buttons, the totem choice and
// the win and lose sequences in every mode.
#include <string>

#include "BattleTestSupport.h"
#include "battle/BattleHooks.h"
#include "battle/CastleController.h"
#include "battle/CrossbowController.h"
#include "battle/SpawnEnemyController.h"
#include "battle/SystemLoseController.h"
#include "battle/SystemPauseController.h"
#include "battle/SystemStartController.h"
#include "battle/SystemWinController.h"
#include "engine/core/AppEvents.h"
#include "engine/platform/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

using battletest::BattleFixture;

// Stands in for the card in a hero slot. It only counts clicks, so a test can tell whether
// checkUseSkill got as far as the card.
struct FakeCard : BattleHeroCardBase {
    int casts = 0;
    void OnclickCard() override { ++casts; }
};

// Each override only raises its own counter, so a test sees which totem or skill call reached the
// hero, not a change in the hero's numbers.
struct FakeHero : BattleHeroBase {
    int skills = 0, speedTotems = 0, attackTotems = 0, critTotems = 0;
    void UseSkill() override { ++skills; }
    void SetTimeHeroAgain() override { ++speedTotems; }
    void SetDamageHeroAgain() override { ++attackTotems; }
    void SetCritHeroAgain() override { ++critTotems; }
};

// Tests that loop over cases call SetUp and TearDown themselves to get a fresh battle for each
// case. GoogleTest also runs both around the whole test body, so the fixture has to stand two
// SetUp calls in a row, and two TearDown calls.
class BattleHubTest : public BattleFixture {
protected:
    // Hero index 6 (skill cost 280) in slot 0, with a card and a hero that count what they are told.
    FakeHero* PutHeroInSlot0(UIGamePlayController& ui) {
        // The team entry and the factory are set up before InstanceHeroes. The index passed there
        // matches the number at the end of the registered path, which is how the fake gets into
        // the battle.
        GameManager::allHeroBattle[0] = 6;
        Resources::Register("HeroesGamePlay/6", [] {
            GameObject* g = GameObject::Create("Hero");
            g->AddComponent<FakeHero>();
            return g;
        });
        // This call fills ui.heroes[0], which the last line reads. The card is not part of that
        // and is put into its slot by hand.
        ui.InstanceHeroes(6, 0);
        card_ = GameObject::Create("Card")->AddComponent<FakeCard>();
        ui.heroCards[0] = card_;
        return ui.heroes[0]->GetComponent<FakeHero>();
    }
    // Not owned here. It is null until PutHeroInSlot0 has run, so a test must call that before
    // reading the cast count.
    FakeCard* card_ = nullptr;
};

// Every value is made dirty before StartBattle, because a battle that reset nothing would still
// pass against values already at their defaults. isAuto is the exception: it is expected to
// survive the start.
TEST_F(BattleHubTest, ABattleStartsReset) {
    GameManager::coinInStage = 40;
    GameManager::idTotem = 3;
    GameManager::idItemDrop = {5};
    GameManager::SoulDrop[2] = 4;
    GameManager::isStop = true;
    Time::timeScale = 2;
    UIGamePlayController::isAuto = false;
    UIGamePlayController* ui = StartBattle(2);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(GameManager::coinInStage, 0);
    EXPECT_EQ(GameManager::idTotem, GameManager::kNoTotem);
    EXPECT_TRUE(GameManager::idItemDrop.empty());
    EXPECT_EQ(GameManager::SoulDrop[2], 0);
    EXPECT_FALSE(GameManager::isStop);
    EXPECT_EQ(ui->countMP, 660);
    EXPECT_EQ(Time::timeScale, 1) << "every battle starts at x1";
    EXPECT_EQ(ui->spriteTimeScale->sprite(), "X1en");
    EXPECT_EQ(ui->spriteAuto->sprite(), "AutoOff") << "auto aim keeps the choice of the run";
    EXPECT_EQ(Find<SystemStartController>(), nullptr) << "no totem before stage index 7";
}

TEST_F(BattleHubTest, SkillCostBoundaryAndTheRedFlash) {
    UIGamePlayController* ui = StartBattle(0);
    FakeHero* hero = PutHeroInSlot0(*ui);
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->transform().localPosition.y, 1.55f);
    EXPECT_FLOAT_EQ(hero->transform().localPosition.z, 1.55f);

    // One MP short of the cost of 280: nothing is paid, neither the card nor the hero is told, and
    // the bar turns red and is white again 0.3 s later.
    ui->countMP = 279;
    ui->checkUseSkill(0);
    EXPECT_EQ(ui->countMP, 279);
    EXPECT_EQ(card_->casts, 0);
    EXPECT_EQ(hero->skills, 0);
    EXPECT_EQ(ui->clipMP->color, (Color{1, 0, 0, 1}));
    Seconds(0.3);
    EXPECT_EQ(ui->clipMP->color, Color::White());

    // Exactly the cost is enough: 280 - 280 leaves 0, and the skill is used once.
    ui->countMP = 280;
    ui->checkUseSkill(0);
    EXPECT_EQ(ui->countMP, 0);
    EXPECT_EQ(card_->casts, 1);
    EXPECT_EQ(hero->skills, 1);
    // The bar's clip slides left as MP falls: x is countMP / 660 - 1, so 0 MP gives -1, 330 gives
    // -0.5 and a full bar gives 0.
    EXPECT_FLOAT_EQ(ui->clipMP->clip.x, -1.0f);

    // An empty slot has nothing to pay for.
    ui->countMP = 600;
    // The team has four slots, so 7 is past its end and must be treated like an empty slot, with
    // no MP taken.
    ui->checkUseSkill(1);
    ui->checkUseSkill(7);
    EXPECT_EQ(ui->countMP, 600);
}

// 650 + 20 would be 670 and is cut to 660. Writing countMP directly does not move the bar, so the
// second half uses AddMP(0) purely to redraw it.
TEST_F(BattleHubTest, MPGainsAreCutAtTheCapWhenTheBarIsRedrawn) {
    UIGamePlayController* ui = StartBattle(0);
    ui->countMP = 650;
    ui->AddMP(20);
    EXPECT_EQ(ui->countMP, 660);
    EXPECT_EQ(ui->clipMP->clip, (Rect{0, 0, 1, 1}));
    ui->countMP = 330;
    ui->AddMP(0);
    EXPECT_FLOAT_EQ(ui->clipMP->clip.x, -0.5f);
}

// The second pickup comes 0.1 s into the first one's count. The text must jump to 5 before
// counting on, so that it ends at 5 + 7 = 12 and agrees with coinInStage.
TEST_F(BattleHubTest, TwoCoinPickupsInsideTheCounterAnimation) {
    UIGamePlayController* ui = StartBattle(0);
    ui->ShowCoinStage(5);
    Seconds(0.1);
    EXPECT_LT(ui->Size(), 5);
    ui->ShowCoinStage(7);
    EXPECT_EQ(ui->textMeshCoinStage->text, "5") << "the running count jumps to its end";
    Seconds(0.3);
    EXPECT_EQ(GameManager::coinInStage, 12);
    EXPECT_EQ(ui->textMeshCoinStage->text, "12");
}

// Pausing overwrites timeScale with 0, so the chosen speed must be remembered elsewhere for
// continue to bring back 2 and not 1.
TEST_F(BattleHubTest, SpeedButtonTogglesAndPauseFreezesTime) {
    UIGamePlayController* ui = StartBattle(0);
    ui->OnclickTimeScale();
    EXPECT_EQ(Time::timeScale, 2);
    EXPECT_EQ(ui->spriteTimeScale->sprite(), "X2en");
    ui->OnclickPause();
    EXPECT_EQ(Time::timeScale, 0);
    Frames(2);
    SystemPauseController* pause = Find<SystemPauseController>();
    ASSERT_NE(pause, nullptr);
    pause->OnclickContinue();
    EXPECT_EQ(Time::timeScale, 2) << "continue restores the speed the button chose";
    ui->OnclickTimeScale();
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(BattleHubTest, LeavingTheScreenPausesARunningBattleOnce) {
    UIGamePlayController* ui = StartBattle(0);
    AppEvents::Emit(AppEvent::WillEnterBackground);  // also what a window losing focus sends
    EXPECT_EQ(Time::timeScale, 0);
    Frames(2);
    EXPECT_EQ(testkit::All<SystemPauseController>().size(), 1u);
    AppEvents::Emit(AppEvent::WillEnterBackground);
    ui->PauseIfRunning();  // the back key on a paused battle
    Frames(2);
    EXPECT_EQ(testkit::All<SystemPauseController>().size(), 1u) << "one pause panel, however often";
    Find<SystemPauseController>()->OnclickContinue();
    // The old panel has to be gone before the battle is won, otherwise the last check could not
    // tell it from a newly opened one.
    Seconds(1);
    ASSERT_EQ(Find<SystemPauseController>(), nullptr);
    ui->WinStage();
    ui->PauseIfRunning();
    Frames(2);
    EXPECT_EQ(Find<SystemPauseController>(), nullptr) << "an ended battle is not paused";
}

// The result opens 3 s of game time after the win. The 600 frames at time scale 0 add nothing to
// it, 150 frames make 2.5 s, and 40 more bring it to about 3.17 s.
TEST_F(BattleHubTest, PauseFreezesTheWinWaitAndDoubleSpeedHalvesIt) {
    UIGamePlayController* ui = StartBattle(0);
    ui->WinStage();
    EXPECT_TRUE(GameManager::isStop);
    ui->OnclickPause();
    Frames(600);  // ten seconds of real frames
    EXPECT_EQ(Find<SystemWinController>(), nullptr);
    Find<SystemPauseController>()->OnclickContinue();
    Frames(150);  // 2.5 s
    EXPECT_EQ(Find<SystemWinController>(), nullptr);
    Frames(40);
    EXPECT_NE(Find<SystemWinController>(), nullptr);
}

TEST_F(BattleHubTest, DoubleSpeedHalvesTheLoseWait) {
    UIGamePlayController* ui = StartBattle(0);
    ui->OnclickTimeScale();
    ui->Lose();
    Frames(84);  // 1.4 s real = 2.8 s of game time
    EXPECT_EQ(Find<SystemLoseController>(), nullptr);
    // Now 96 frames in all: 1.6 s real at double speed is 3.2 s of game time, past the 3 s wait.
    Frames(12);
    EXPECT_NE(Find<SystemLoseController>(), nullptr);
}

// A normal win moves stage and key_stage on and earns stars, a dragon win moves stage and
// key_stageDragon, and a win in the mine (stage 120) moves none of them.
TEST_F(BattleHubTest, WinBookkeepingByMode) {
    struct Case {
        const char* name;
        int stage;
        bool dragon;
        int wantStage, wantKeyStage, wantKeyDragon, wantTotalStars;
    } cases[] = {
        {"normal", 3, false, 4, 4, 0, 3},
        {"goblin mine", 120, false, 120, 0, 0, 0},
        {"dragon", 5, true, 6, 0, 6, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        int ends = 0;
        BattleReport::Outcome seen = BattleReport::Outcome::None;
        // The handler captures this pass's locals by reference, so it must be removed before the
        // pass ends. Left registered, it would write to dead variables when the next case's battle
        // ends.
        const int handler = BattleEvents::OnBattleEnd([&](BattleReport::Outcome o) {
            ++ends;
            seen = o;
        });
        // The dragon case starts with its progress at the step being played, so the win has to
        // raise it from 5 to 6.
        GameManager::key_stageDragon = c.dragon ? 5 : 0;
        UIGamePlayController* ui = StartBattle(c.stage, c.dragon);
        ui->WinStage();
        ui->WinStage();  // reported once by the spawner; a second call changes nothing
        Seconds(3.1);
        EXPECT_EQ(GameManager::stage, c.wantStage) << c.name;
        EXPECT_EQ(GameManager::key_stage, c.wantKeyStage) << c.name;
        EXPECT_EQ(GameManager::key_stageDragon, c.wantKeyDragon) << c.name;
        EXPECT_EQ(GameManager::totalStars, c.wantTotalStars) << c.name;
        // The fallback of -1 tells a missing key from a saved 0, which is what the mine case
        // expects to find.
        EXPECT_EQ(Prefs::GetInt("key_stage", -1), c.wantKeyStage) << c.name << ": saved";
        EXPECT_EQ(Prefs::GetInt("key_stageDragon", -1), c.wantKeyDragon) << c.name << ": saved";
        EXPECT_EQ(UIGamePlayController::countAds, 1) << c.name;
        EXPECT_EQ(Count<SystemWinController>(), 1) << c.name;
        EXPECT_EQ(ends, 1) << c.name;
        EXPECT_EQ(seen, BattleReport::Outcome::Won) << c.name;
        EXPECT_EQ(BattleReport::outcome(), BattleReport::Outcome::Won) << c.name;
        EXPECT_EQ(BattleReport::stars(), c.dragon || c.stage == 120 ? 3 : 3) << c.name;
        BattleEvents::Remove(handler);
        TearDown();
    }
}

// Whichever end comes first holds. Both calls are made before the 3 s wait runs out, so a second
// result would have opened by the time the panels are counted.
TEST_F(BattleHubTest, LoseSavesAndOnlyOneResultOpens) {
    UIGamePlayController* ui = StartBattle(4);
    const int keyStage = GameManager::key_stage;
    ui->Lose();
    ui->WinStage();  // the last enemy dying after the fall opens no second result
    Seconds(3.1);
    EXPECT_EQ(Count<SystemLoseController>(), 1);
    EXPECT_EQ(Count<SystemWinController>(), 0);
    EXPECT_EQ(GameManager::stage, 4);
    EXPECT_EQ(GameManager::key_stage, keyStage);
    EXPECT_EQ(UIGamePlayController::countAds, 1);
    EXPECT_EQ(BattleReport::outcome(), BattleReport::Outcome::Lost);
    EXPECT_TRUE(Prefs::HasKey("totalCoin")) << "the loss is saved";
}

TEST_F(BattleHubTest, TotemChoiceFromStageIndexSeven) {
    UIGamePlayController* ui = StartBattle(7);
    Frames(1);  // the panel's own start step draws the totem
    SystemStartController* start = Find<SystemStartController>();
    ASSERT_NE(start, nullptr);
    const int first = GameManager::idTotem;
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 6);
    start->OnclickChange();
    EXPECT_NE(GameManager::idTotem, first);
    SpawnEnemyController* spawner = ui->spawnEnemy.Get();
    // This count goes down as enemies spawn, so an unchanged value means that no wave has begun.
    const int rows = spawner->sumEnemyInstance;
    Seconds(3);
    EXPECT_EQ(spawner->sumEnemyInstance, rows) << "nothing spawns before the totem is confirmed";
    // Replaces the randomly drawn totem, so that the bonus and the sprite checked below are known.
    GameManager::idTotem = 4;  // castle armour
    const int def = ui->castle->def;
    start->OnclickAttack();
    EXPECT_EQ(ui->castle->def, def + def * GameManager::InfoTotem[4][0] / 100);
    EXPECT_TRUE(ui->totem->gameObject().activeSelf());
    EXPECT_EQ(ui->totem->sprite(), "TotemArmor");
    Seconds(0.9);
    EXPECT_EQ(spawner->sumEnemyInstance, rows) << "the waves start when the totem has flown";
    // Together with the 0.9 s above this passes the end of the totem's flight. Only then does the
    // first row's own delay start to run, hence the further wait for its time plus 0.1 s.
    Seconds(0.3);
    Seconds(static_cast<double>(spawner->DataInstance.front().time) + 0.1);
    EXPECT_LT(spawner->sumEnemyInstance, rows);
}

TEST_F(BattleHubTest, TotemsOfSpeedAttackAndCritReachCastleAndHeroes) {
    struct Case {
        int totem;
    } cases[] = {{1}, {3}, {5}};
    for (const Case& c : cases) {
        SetUp();
        UIGamePlayController* ui = StartBattle(0);
        FakeHero* hero = PutHeroInSlot0(*ui);
        CrossbowController* bow = ui->castle->Crossbow();
        ASSERT_NE(bow, nullptr);
        // Taken before the totem is applied, since each expected value is worked out from the old
        // one.
        const float time = bow->timeAttack, crit = bow->critRate, arp = bow->armorPene;
        const int damage = bow->damageCrossbow;
        // Stage index 0 opens no totem panel, so the choice is set by hand and AfterSelectTotem is
        // called directly.
        GameManager::idTotem = c.totem;
        ui->AfterSelectTotem();
        if (c.totem == 1) {
            // The speed totem shortens the time between shots by 10 percent: 1.0 s becomes 0.9 s.
            EXPECT_FLOAT_EQ(bow->timeAttack, time - time * 10 / 100.0f);
            EXPECT_EQ(hero->speedTotems, 1);
        } else if (c.totem == 3) {
            // Whole-number arithmetic drops the fraction: a damage of 30 gains 30 * 5 / 100 = 1
            // and becomes 31.
            EXPECT_EQ(bow->damageCrossbow, damage + damage * 5 / 100);
            EXPECT_EQ(hero->attackTotems, 1);
        } else {
            // Crit rate and armour penetration gain 6 flat points, not 6 percent of themselves: 10
            // becomes 16.
            EXPECT_FLOAT_EQ(bow->critRate, crit + 6);
            EXPECT_FLOAT_EQ(bow->armorPene, arp + 6);
            EXPECT_EQ(hero->critTotems, 1);
        }
        TearDown();
    }
}

TEST_F(BattleHubTest, NoTotemChoiceInTheMineOrOnTheDragonIsland) {
    // Stage 6 is the last index below the threshold of 7. The other two are above it, so there it
    // is the mode that keeps the panel away.
    for (auto [stage, dragon] : {std::pair{6, false}, {120, false}, {30, true}}) {
        SetUp();
        StartBattle(stage, dragon);
        EXPECT_EQ(Find<SystemStartController>(), nullptr) << stage;
        TearDown();
    }
}

}  // namespace

namespace {

TEST_F(BattleHubTest, EachDragonStepPlaysItsOwnWaves) {
    for (int step : {0, 5, 42}) {
        SetUp();
        UIGamePlayController* ui = StartBattle(step, true);
        // Steps count from 0 but GetWave3 counts from 1, so step 42 has to load wave set 43.
        const std::vector<level3> own = ReadDataController::ds->GetWave3(step + 1);
        const std::vector<level3>& loaded = ui->spawnEnemy->DataInstance3;
        // Checked with ASSERT because front() on an empty list is undefined, and because two empty
        // lists would pass the size check.
        ASSERT_FALSE(own.empty()) << step;
        ASSERT_EQ(loaded.size(), own.size()) << step;
        EXPECT_EQ(loaded.front().uid, own.front().uid) << step;
        EXPECT_TRUE(ui->spawnEnemy->DataInstance.empty());
        TearDown();
    }
}

// Validate returns an error text, empty when the options are fine. Stages run up to 120, or 99 on
// the dragon island. A team has at most four heroes with indices up to 10, -1 marks an empty slot,
// and no hero may appear twice.
TEST(BattleOptionsTest, CommandLineValuesAreCheckedAndApplied) {
    struct Case {
        BattleOptions o;
        bool ok;
    } cases[] = {
        {{}, true},
        {{.stage = 119}, true},
        {{.stage = 120}, true},
        {{.stage = 121}, false},
        {{.stage = 99, .dragon = true}, true},
        {{.stage = 100, .dragon = true}, false},
        {{.stage = -2}, false},
        {{.team = {0, 3, -1, 10}, .teamGiven = true}, true},
        {{.team = {0, 1, 2, 3, 4}, .teamGiven = true}, false},
        {{.team = {11}, .teamGiven = true}, false},
        {{.team = {2, 2}, .teamGiven = true}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleModule::Validate(c.o).empty(), c.ok) << BattleModule::Validate(c.o);

    GameManager::ResetToDefaults();
    // A team of two is padded to four slots with -1.
    BattleModule::Apply({.stage = 12, .dragon = true, .team = {4, 1}, .teamGiven = true, .autoplay = true});
    EXPECT_EQ(GameManager::stage, 12);
    EXPECT_TRUE(GameManager::isDragon);
    EXPECT_EQ(GameManager::allHeroBattle, (std::array<int, 4>{4, 1, -1, -1}));
    EXPECT_TRUE(BattleModule::Autoplay());
    // The options and the game state are static and outlive this test, so defaults are applied
    // again for the tests that run after it.
    BattleModule::Apply({});
    GameManager::ResetToDefaults();
}

}  // namespace
