// Whole battles with heroes: stage 10 won by the autoplay with a mid-game team, and the picture
// of four heroes casting at once.
#include <algorithm>
#include <string>

#include "BattleTestSupport.h"
#include "battle/BattleModule.h"
#include "battle/CastleController.h"
#include "battle/CrossbowController.h"
#include "battle/EnemyController.h"
#include "battle/heroes/HeroModule.h"
#include "battle/heroes/HeroesBattleGameplay.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

using battletest::BattleFixture;

class HeroSceneTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        HeroModule::RegisterPrefabs();
    }
    void TearDown() override {
        BattleModule::SetCardBuilder(nullptr);
        BattleFixture::TearDown();
    }

    struct Member {
        int hero, level, stars, skill;
    };
    /// The team in slots 0..3, each with its (empty) equipment slots.
    static void Team(std::initializer_list<Member> team) {
        GameManager::allHeroBattle.fill(-1);
        int slot = 0;
        for (const Member& m : team) {
            GameManager::allHeroBattle[static_cast<size_t>(slot++)] = m.hero;
            GameManager::levelHero[m.hero] = m.level;
            GameManager::levelStarHero[m.hero] = m.stars;
            const float s = static_cast<float>(m.skill);
            GameManager::levelSkilHero[m.hero] = {s, s, s, 1};
            HeroesBag bag;
            bag.BagID = m.hero;
            DataController::HeroesBag.push_back(bag);
        }
    }
};

TEST_F(HeroSceneTest, StageTenIsWonByTheAutoplayWithAMidGameTeam) {
    // The stages are calibrated to the campaign simulator's player, not to the balance model's
    // floor: at stage 10 it brings castle and heroes at level 13 (the Elf evolved once, the first
    // chest's Eilfyra), talents and worn items. Bare heroes stand in for the talents and
    // items with a fourth hero a little behind; skill levels about a third of the level.
    GameManager::levelCastle = 13;
    Team({{0, 13, 2, 4}, {1, 13, 1, 4}, {7, 13, 1, 4}, {3, 11, 1, 3}});
    BattleOptions options;
    options.autoplay = true;
    BattleModule::Apply(options);
    UIGamePlayController* ui = StartBattle(9);
    ASSERT_NE(ui, nullptr);
    for (int slot = 0; slot < 4; ++slot) ASSERT_TRUE(ui->heroes[static_cast<size_t>(slot)]) << slot;

    while (BattleReport::outcome() == BattleReport::Outcome::None && BattleReport::gameSeconds() < 600)
        Seconds(1);
    EXPECT_EQ(BattleReport::outcome(), BattleReport::Outcome::Won)
        << "after " << BattleReport::gameSeconds() << " s";
    EXPECT_GT(BattleReport::kills(), 0);
    // The autoplay cast the heroes' skills along the way.
    EXPECT_GE(GameManager::progressMission[3], 4);
    EXPECT_GT(ui->castle->currentHealthHouse, 0);
}

TEST_F(HeroSceneTest, FourHeroesCastingAtOnce) {
    ASSERT_TRUE(RenderModule::Install(true, 1280, 720));
    GameManager::levelCastle = 30;
    Team({{1, 40, 5, 20}, {4, 40, 5, 20}, {7, 40, 5, 20}, {9, 40, 5, 20}});
    // The Demon wears a special item: its icon shows over his head.
    DataController::ItemBags.push_back(ItemController::Create(0, 9, 5, 1));
    DataController::HeroesBag.back().IDItem1 = 0;
    UIGamePlayController* ui = StartBattle(5);  // no totem choice: the waves come at once
    ASSERT_NE(ui, nullptr);
    // The heroes and the crossbow hold back until the first enemies are well into the field.
    ui->castle->Crossbow()->SetEnabled(false);
    Frames(1);  // the heroes start
    for (int slot = 0; slot < 4; ++slot) {
        auto* hero = ui->heroes[static_cast<size_t>(slot)]->GetComponent<HeroesBattleGameplay>();
        hero->timeAttack = hero->curTime = 1e9f;
    }
    const auto nearest = [] {
        float x = 100;
        for (const Ref<GameObject>& e : GameManager::AllEnemy)
            if (e) x = std::min(x, e->transform().position().x);
        return x;
    };
    while (nearest() > 1.5f && Time::timeExact < 60) Seconds(0.25);
    // Sturdy enemies, so every effect lands on them rather than on an emptied field.
    for (const Ref<GameObject>& e : GameManager::AllEnemy)
        if (e)
            if (auto* enemy = e->GetComponent<EnemyController>()) enemy->_maxHP = enemy->curHpEnemy = 1e6f;
    // The pool pays three skills; it is topped up for the fourth, so all four cast together.
    for (int slot = 0; slot < 4; ++slot) {
        ui->countMP = UIGamePlayController::maxMP;
        ui->checkUseSkill(slot);
    }
    Seconds(0.7);
    for (int slot = 0; slot < 4; ++slot) {
        auto* hero = ui->heroes[static_cast<size_t>(slot)]->GetComponent<HeroesBattleGameplay>();
        EXPECT_EQ(hero->skeletonHeroes->CurrentName(0), "skill") << slot;
    }
    Engine::RunFrame(kFrame, true);
    const Image shot = RenderModule::CaptureLastFrame();
    ASSERT_FALSE(shot.empty());
    // The heroes stand on the castle at the left: that part of the picture is not the sky.
    int lit = 0;
    for (int y = 80; y < 600; y += 10)
        for (int x = 180; x < 300; x += 10) lit += shot.At(x, y).a > 0 ? 1 : 0;
    EXPECT_GT(lit, 100);
    EXPECT_TRUE(RenderModule::WriteScreenshot(std::string(OAK_BUILD_DIR) + "/heroes_casting.png"));
    // The renderer goes with the systems, as in the presentation tests, not at process exit.
    Engine::Shutdown();
}

}  // namespace
