// Heroes on the castle in a real battle scene: skills reaching their targets, the field damage
// bounds, the second attack, special items 3 and 4 and the cards' cooldowns.
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/CastleController.h"
#include "battle/CrossbowController.h"
#include "battle/EnemyController.h"
#include "battle/cards/HeroesCardGamePlay.h"
#include "battle/heroes/HeroModule.h"
#include "battle/heroes/HeroTemplates.h"
#include "battle/heroes/HeroesBattleGameplay.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

using battletest::BattleFixture;

constexpr float kLaneY = -0.9f;  // lane 3

class HeroBattleTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        HeroModule::RegisterPrefabs();
    }
    void TearDown() override {
        BattleModule::SetCardBuilder(nullptr);
        BattleFixture::TearDown();
    }

    /// A battle of stage index 7 with `team`: the start panel holds the waves back, so only the
    /// enemies a test adds are on the field; the crossbow is switched off.
    UIGamePlayController* Battle(std::vector<int> team) {
        GameManager::allHeroBattle.fill(-1);
        for (size_t i = 0; i < team.size(); ++i) {
            GameManager::allHeroBattle[i] = team[i];
            if (team[i] >= 0 && GameManager::levelHero[team[i]] == 0) GameManager::levelHero[team[i]] = 5;
        }
        UIGamePlayController* ui = StartBattle(7);
        if (ui && ui->castle)
            if (CrossbowController* bow = ui->castle->Crossbow()) bow->SetEnabled(false);
        Frames(1);  // the heroes made by the cards start
        return ui;
    }
    static HeroesBattleGameplay* Hero(UIGamePlayController& ui, int slot) {
        GameObject* g = ui.heroes[static_cast<size_t>(slot)].Get();
        return g ? g->GetComponent<HeroesBattleGameplay>() : nullptr;
    }
    /// A sturdy enemy that stands still and never reaches the castle.
    static EnemyController* AddEnemy(float x, float y = kLaneY) { return AddStandingEnemy(x, y); }
    /// Lets the enemies' first half second of invulnerability pass.
    void Settle() { Seconds(0.6); }
};

TEST_F(HeroBattleTest, EveryHeroSkillReachesItsTargets) {
    for (int h = 0; h < 11; ++h) {
        SetUp();
        UIGamePlayController* ui = Battle({h});
        ASSERT_NE(ui, nullptr);
        HeroesBattleGameplay* hero = Hero(*ui, 0);
        ASSERT_NE(hero, nullptr) << h;
        hero->timeAttack = hero->curTime = 1e9f;  // no normal attacks: only the skill counts
        const std::vector<EnemyController*> enemies{AddEnemy(0.0f), AddEnemy(1.0f), AddEnemy(2.0f)};
        CastleController* castle = ui->castle.Get();
        castle->currentHealthHouse = castle->healthMaxHouse / 2;
        Settle();
        std::vector<float> xs;
        for (EnemyController* e : enemies) xs.push_back(e->transform().position().x);

        const int mp = ui->countMP;
        ui->checkUseSkill(0);
        EXPECT_EQ(ui->countMP, mp - UIGamePlayController::MPAllHeroes[static_cast<size_t>(h)]) << h;
        EXPECT_TRUE(hero->isSkill) << h;
        // Watch the field while the skill plays out.
        std::vector<bool> stunned(3, false), slowed(3, false);
        const double end = Time::timeExact + 3.0;
        while (Time::timeExact < end) {
            Frames(1);
            for (size_t i = 0; i < 3; ++i) {
                stunned[i] = stunned[i] || enemies[i]->isSock;
                slowed[i] = slowed[i] || enemies[i]->isSlow;
            }
        }
        EXPECT_FALSE(hero->isSkill) << h << ": the skill animation ended";

        std::vector<bool> hurt;
        for (EnemyController* e : enemies) hurt.push_back(e->curHpEnemy < e->_maxHP);
        const std::string who = "hero " + std::to_string(h);
        switch (h) {
            case 0:  // a straight arrow that repels its target
            case 2:  // the bear charges at the target and repels it
                EXPECT_TRUE(hurt[0]) << who;
                EXPECT_GT(enemies[0]->transform().position().x, xs[0] + 0.5f) << who;
                break;
            case 6:  // ten volleys of four bullets at the target
                EXPECT_TRUE(hurt[0]) << who;
                EXPECT_LT(enemies[0]->curHpEnemy, enemies[0]->_maxHP - 10 * hero->damageHero) << who;
                break;
            case 8:  // no damage: the castle is healed
                EXPECT_FALSE(hurt[0] || hurt[1] || hurt[2]) << who;
                EXPECT_GT(castle->currentHealthHouse, castle->healthMaxHouse / 2) << who;
                break;
            default:  // every enemy on the field, or every enemy around the target
                EXPECT_TRUE(hurt[0] && hurt[1] && hurt[2]) << who << " " << hurt[0] << hurt[1] << hurt[2];
                break;
        }
        if (h == 5) {
            EXPECT_TRUE(stunned[0] && stunned[1]) << who << ": dizzy 4 s";
        }
        if (h == 7) {
            EXPECT_TRUE(slowed[0] && slowed[2]) << who << ": half speed";
        }
        if (h == 9) {
            EXPECT_GT(enemies[0]->transform().position().x, xs[0] + 0.5f) << who;
        }
        if (h == 10) {
            EXPECT_TRUE(stunned[0] && stunned[1] && stunned[2]) << who;
        }
        TearDown();
    }
}

TEST_F(HeroBattleTest, FieldDamageStopsAtSixAndAHalfAndHitsTheDeadAgain) {
    UIGamePlayController* ui = Battle({4});  // Ukuhu: his second attack hurts the whole field
    HeroesBattleGameplay* hero = Hero(*ui, 0);
    ASSERT_NE(hero, nullptr);
    hero->timeAttack = 1e9f;
    EnemyController* inside = AddEnemy(6.45f);
    EnemyController* edge = AddEnemy(6.5f);
    EnemyController* dead = AddEnemy(3.0f);
    Settle();
    dead->isDeath = true;
    const float deadHp = dead->curHpEnemy;
    hero->KillAllEnemy(0);
    EXPECT_LT(inside->curHpEnemy, inside->_maxHP);
    EXPECT_EQ(edge->curHpEnemy, edge->_maxHP);
    EXPECT_LT(dead->curHpEnemy, deadHp);
    // The field hit of type 1 is the skill hit, of type 0 the second-attack hit.
    EXPECT_NE(hero->SkillHitDamage(), hero->SecondHitDamage());
}

TEST_F(HeroBattleTest, FiveStarsMakeASecondAttackNeverTwiceInARow) {
    GameManager::levelStarHero[0] = 5;
    UIGamePlayController* ui = Battle({0});
    HeroesBattleGameplay* hero = Hero(*ui, 0);
    ASSERT_NE(hero, nullptr);
    AddEnemy(2.0f);
    Settle();
    hero->randomAtk = 9;
    hero->current_time = hero->timeAttack;
    Frames(1);
    EXPECT_EQ(hero->skeletonHeroes->CurrentName(0), "attack2");
    Seconds(1.0);
    EXPECT_EQ(hero->randomAtk, 0) << "after a second attack the next one is a normal one";

    // Below five stars a draw of 9 still gives a normal attack.
    SetUp();
    GameManager::levelStarHero[0] = 4;
    ui = Battle({0});
    hero = Hero(*ui, 0);
    AddEnemy(2.0f);
    Settle();
    hero->randomAtk = 9;
    hero->current_time = hero->timeAttack;
    Frames(1);
    EXPECT_EQ(hero->skeletonHeroes->CurrentName(0), "attack");
}

TEST_F(HeroBattleTest, DestinysSecondAttackIsFivePulsesOfFieldDamageWithAStun) {
    // Whatever the speed and the frame rate: the end of the attack2 animation once fell just
    // before the sixth pulse check at x2 and at 30 fps and started the chain over.
    struct Case {
        float speed;
        int fps;
    };
    for (const Case c : {Case{1, 60}, Case{2, 60}, Case{1, 30}, Case{2, 30}, Case{1, 50}, Case{2, 50}}) {
        SCOPED_TRACE(testing::Message() << "x" << c.speed << " at " << c.fps << " fps");
        SetUp();
        GameManager::levelStarHero[6] = 5;
        UIGamePlayController* ui = Battle({6});
        HeroesBattleGameplay* hero = Hero(*ui, 0);
        ASSERT_NE(hero, nullptr);
        EnemyController* target = AddEnemy(2.0f);
        EnemyController* far = AddEnemy(5.0f, -1.8f);
        Settle();
        Time::timeScale = c.speed;
        const double dt = 1.0 / c.fps;
        hero->randomAtk = 9;
        hero->current_time = hero->timeAttack;
        Frames(1, dt);
        ASSERT_EQ(hero->skeletonHeroes->CurrentName(0), "attack2");
        int pulses = 0;
        float last = far->curHpEnemy;
        bool stunned = false;
        // Two seconds of game time: long past the chain's end.
        for (int i = 0; i < static_cast<int>(2.0 * c.fps / c.speed); ++i) {
            Frames(1, dt);
            if (far->curHpEnemy < last) ++pulses;
            last = far->curHpEnemy;
            stunned = stunned || far->isSock;
        }
        EXPECT_EQ(pulses, 5);
        EXPECT_TRUE(stunned);
        EXPECT_LT(target->curHpEnemy, target->_maxHP);
        Time::timeScale = 1;
    }
}

/// Puts item `type` in the first slot of `hero`.
void GiveSpecialItem(int hero, int type) {
    DataController::ItemBags.push_back(ItemController::Create(50, type, 1, 1));
    HeroesBag bag;
    bag.BagID = hero;
    bag.IDItem1 = 50;
    DataController::HeroesBag.push_back(bag);
}

TEST_F(HeroBattleTest, SpecialItemThreeHalvesTheIntervalForSixSeconds) {
    GameManager::levelStarHero[0] = 5;
    GiveSpecialItem(0, 3);
    UIGamePlayController* ui = Battle({0});
    HeroesBattleGameplay* hero = Hero(*ui, 0);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->isItem2);
    GameObject* badge = hero->transform().Find(HeroTemplates::kItemOnHead)
                            ? &hero->transform().Find(HeroTemplates::kItemOnHead)->gameObject()
                            : nullptr;
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetComponent<SpriteRenderer>()->sprite(), HeroTemplates::nameSpriteItem[3]);
    const float base = hero->curTime;
    hero->checkSpecialItem();
    EXPECT_FLOAT_EQ(hero->timeAttack, base * 0.5f);
    Seconds(3);
    hero->checkSpecialItem();  // a second trigger starts its own restore
    Seconds(3.1);
    EXPECT_FLOAT_EQ(hero->timeAttack, base) << "the first restore came after 6 s";
    EXPECT_FLOAT_EQ(hero->curTime, base);
}

TEST_F(HeroBattleTest, SpecialItemFourMultipliesTheBaseDamageOnce) {
    GameManager::levelStarHero[2] = 5;
    GiveSpecialItem(2, 4);
    UIGamePlayController* ui = Battle({2});
    HeroesBattleGameplay* hero = Hero(*ui, 0);
    ASSERT_NE(hero, nullptr);
    const int base = hero->curDmg;
    // Through the real second attack: the item acts before the projectile leaves.
    AddEnemy(2.0f);
    Settle();
    hero->randomAtk = 9;
    hero->current_time = hero->timeAttack;
    Seconds(1.0);
    EXPECT_EQ(hero->damageHero, base * 5);
    hero->checkSpecialItem();
    EXPECT_EQ(hero->damageHero, base * 5) << "five times the base, not twenty-five";
}

TEST_F(HeroBattleTest, ItemOfTypeFiveOnlyShowsItsIcon) {
    GiveSpecialItem(1, 5);
    UIGamePlayController* ui = Battle({1});
    HeroesBattleGameplay* hero = Hero(*ui, 0);
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->isItem);
    EXPECT_FALSE(hero->isItem2);
    EXPECT_NE(hero->transform().Find(HeroTemplates::kItemOnHead), nullptr);
}

TEST_F(HeroBattleTest, CardCooldownWithTalentThirteen) {
    GameManager::levelTalent[13] = 5;  // 60 %
    UIGamePlayController* ui = Battle({2, -1});
    auto* card = dynamic_cast<HeroesCardGamePlay*>(ui->heroCards[0].Get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->timeCooldown, 6);  // 15 - 9
    EXPECT_TRUE(card->IsReady());

    // Too little MP: nothing starts.
    ui->countMP = 10;
    ui->checkUseSkill(0);
    EXPECT_TRUE(card->IsReady());
    EXPECT_EQ(GameManager::progressMission[3], 0);

    ui->countMP = UIGamePlayController::maxMP;
    ui->checkUseSkill(0);
    EXPECT_FALSE(card->IsReady());
    EXPECT_EQ(GameManager::progressMission[3], 1);
    EXPECT_EQ(card->textmeshNumber->text, "7");
    EXPECT_TRUE(card->Layermask->gameObject().activeSelf());
    EXPECT_FALSE(card->Full->activeSelf());
    // About a unit a second (each step waits at least one frame, so it lags a little).
    Seconds(3.0);
    EXPECT_GE(card->count, 4.0f);
    EXPECT_LE(card->count, 4.7f);
    EXPECT_FLOAT_EQ(card->Layermask->clip.y, card->count / 6 - 1);
    Seconds(3.05);
    EXPECT_TRUE(card->IsReady());
    EXPECT_FALSE(card->Layermask->gameObject().activeSelf());
    EXPECT_TRUE(card->Full->activeSelf());

    // The empty slot: no hero and no visible card.
    auto* empty = dynamic_cast<HeroesCardGamePlay*>(ui->heroCards[1].Get());
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->spriteFrame->gameObject().activeSelf());
    EXPECT_FALSE(ui->heroes[1]);
}

TEST_F(HeroBattleTest, EladrinArmoursTheCastleFromThreeStars) {
    UIGamePlayController* ui = Battle({0});
    const int plain = ui->castle->def;
    ASSERT_GT(plain, 0);
    for (int stars : {2, 3}) {
        SetUp();
        GameManager::levelStarHero[8] = stars;
        GameManager::levelSkilHero[8].y = 6;
        ui = Battle({8});
        const float percent = ReadDataController::ds->GetSkillBasicAtLevel(6)->towndefense * 100;
        const int want =
            stars < 3 ? plain : plain + static_cast<int>(static_cast<float>(plain) * percent / 100);
        EXPECT_EQ(ui->castle->def, want) << stars;
        TearDown();
    }
}

TEST_F(HeroBattleTest, CardShowsTheHeroOfItsSlot) {
    GameManager::levelHero[9] = 23;
    GameManager::levelStarHero[9] = 4;
    UIGamePlayController* ui = Battle({-1, 9});
    auto* card = dynamic_cast<HeroesCardGamePlay*>(ui->heroCards[1].Get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->spriteHero->sprite(), "DemonHunterHead");
    EXPECT_EQ(card->spriteFrame->sprite(), "Herosbg4");
    EXPECT_EQ(card->textMeshLevel->text, "23");
    EXPECT_EQ(card->timeCooldown, 15);
    ASSERT_NE(Hero(*ui, 1), nullptr);
    EXPECT_EQ(Hero(*ui, 1)->typeHeroes, 9);
}

}  // namespace
