// Heroes at the edges of a battle: a target that dies before the keyframe, the special items that
// change the normal attack, Destiny ignoring second-attack items and a stopped battle.
#include <cmath>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/BulletController.h"
#include "battle/CastleController.h"
#include "battle/CrossbowController.h"
#include "battle/EnemyController.h"
#include "battle/heroes/HeroModule.h"
#include "battle/heroes/HeroTemplates.h"
#include "battle/heroes/HeroesBattleGameplay.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

using battletest::BattleFixture;

constexpr float kLaneY = -0.9f;

// Puts one hero on the field and drives its attacks directly. A test first sets star levels and
// items, since Battle builds the hero from them; then it holds the attack timer back and calls
// handlers such as ActiveSkill, Skill or Showbullet itself. Results are read from the hero's
// fields and from objects found by name in the engine's list.
class ReviewHeroesTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        HeroModule::RegisterPrefabs();
    }
    // The card builder is a static hook, so it is cleared before the base class takes the battle
    // down and does not outlast the test.
    void TearDown() override {
        BattleModule::SetCardBuilder(nullptr);
        BattleFixture::TearDown();
    }

    /// A battle with one hero and no waves; the crossbow is switched off.
    HeroesBattleGameplay* Battle(int heroIndex) {
        // -1 marks an empty slot; only the first slot gets a hero.
        GameManager::allHeroBattle.fill(-1);
        GameManager::allHeroBattle[0] = heroIndex;
        // Level 0 means the hero is not owned, so it is raised to 5. A level the test has set
        // itself is kept.
        if (GameManager::levelHero[heroIndex] == 0) GameManager::levelHero[heroIndex] = 5;
        UIGamePlayController* ui = StartBattle(7);
        // A battle or hero that could not be created comes back as a null pointer, which the
        // callers check before going on.
        if (!ui) return nullptr;
        ui_ = ui;
        if (ui->castle)
            if (CrossbowController* bow = ui->castle->Crossbow()) bow->SetEnabled(false);
        Frames(1);
        GameObject* g = ui->heroes[0].Get();
        return g ? g->GetComponent<HeroesBattleGameplay>() : nullptr;
    }
    static EnemyController* AddEnemy(float x) { return AddStandingEnemy(x, kLaneY); }
    // Puts item 50 into the item bag, marked as worn, and into the hero's first slot by the same
    // ID. Both entries are needed for the two lists to agree, and they must exist before Battle is
    // called.
    static void GiveSpecialItem(int hero, int type) {
        DataController::ItemBags.push_back(ItemController::Create(50, type, 1, 1));
        HeroesBag bag;
        bag.BagID = hero;
        bag.IDItem1 = 50;
        DataController::HeroesBag.push_back(bag);
    }
    // Objects already being destroyed are skipped, so an effect on its way out is not mistaken for
    // a new one. The result is the first match, still owned by the engine, or null.
    static GameObject* Named(const std::string& name) {
        for (const auto& obj : Engine::Objects())
            if (!obj->isDestroying() && obj->name == name) return obj.get();
        return nullptr;
    }
    // Calls the hero's handler as the animation would on reaching a keyframe of this name, so a
    // test need not play the animation up to that point.
    static void Event(HeroesBattleGameplay& hero, const char* name) {
        TrackEntry entry;
        SkeletonEvent e;
        e.name = name;
        hero.ActiveSkill(entry, e);
    }

    UIGamePlayController* ui_ = nullptr;
};

TEST_F(ReviewHeroesTest, ATargetDeadBeforeTheKeyframeSendsShotsAndEffectsToTheFixedPoint) {
    HeroesBattleGameplay* hero = Battle(5);  // Panda: projectile attack, effect skill
    ASSERT_NE(hero, nullptr);
    // The huge interval keeps the hero from attacking by itself, so the shots and effects found
    // later come from the calls below.
    hero->timeAttack = hero->curTime = 1e9f;
    EnemyController* enemy = AddEnemy(2.0f);
    Seconds(0.6);
    ASSERT_NE(hero->LiveTarget(), nullptr);

    // With the target alive the thunder falls on it.
    hero->ShowThunder();
    EXPECT_EQ(CountNamed(HeroTemplates::kEffThunder), 1);
    // Gives the first thunder time to disappear; otherwise the count of 0 at the end would still
    // see it.
    Seconds(1.0);

    // Only the flag is set and the object stays in the scene, so a live target has to be judged by
    // the flag and not by whether the object exists.
    enemy->isDeath = true;
    ASSERT_EQ(hero->LiveTarget(), nullptr);
    const Vec3 me = hero->transform().position();
    GameObject* shot = hero->Showbullet(2, HeroesBattleGameplay::kLaunchOffset, hero->bulletPrefab, 750, false,
                                        false);
    ASSERT_NE(shot, nullptr);
    // The angle from the hero to the fixed point (5, 0), turned from radians into degrees. A hero
    // at (1, -3), for example, would give atan2(3, 4), about 36.87 degrees.
    const float want = std::atan2(0 - me.y, 5 - me.x) * 57.29578f;
    EXPECT_NEAR(shot->transform().localEulerAngles.z, want, 1e-3f);

    // The skill's effect has to fall back to the same fixed point as the shot.
    hero->Skill(100);
    GameObject* fx = Named(hero->skillPrefab);
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(fx->transform().position().x, 5, 1e-4f);
    EXPECT_NEAR(fx->transform().position().y, 0, 1e-4f);

    hero->ShowThunder();
    EXPECT_EQ(CountNamed(HeroTemplates::kEffThunder), 0) << "no thunder without a live target";
}

TEST_F(ReviewHeroesTest, ItemsOneAndTwoReplaceTheNormalProjectile) {
    struct Case {
        int type;
        const char* shot;
    } cases[] = {{1, "HeroBullet/ItemRend"}, {2, "HeroBullet/ItemFrost"}, {5, "HeroBullet/SylwynArrow"}};
    for (const Case& c : cases) {
        SetUp();
        GiveSpecialItem(0, c.type);
        HeroesBattleGameplay* hero = Battle(0);
        ASSERT_NE(hero, nullptr) << c.type;
        hero->timeAttack = hero->curTime = 1e9f;
        Event(*hero, "attack");
        GameObject* shot = Named(c.shot);
        ASSERT_NE(shot, nullptr) << c.type;
        auto* bullet = shot->GetComponent<BulletController>();
        ASSERT_NE(bullet, nullptr) << c.type;
        // The replaced shot keeps the hero's own damage and gains neither of the two extra hit
        // effects.
        EXPECT_EQ(bullet->damageBl, hero->damageHero) << c.type;
        EXPECT_FALSE(bullet->isRepel || bullet->isSock) << c.type;
        // The item's projectile must come instead of the hero's own, not beside it. Type 5 is left
        // out because there the ordinary arrow is the expected shot.
        if (c.type != 5) {
            EXPECT_EQ(CountNamed(hero->bulletPrefab), 0) << c.type;
        }
        TearDown();
    }
}

TEST_F(ReviewHeroesTest, DestinyShowsHerItemButNeverAppliesItToTheSecondAttack) {
    GameManager::levelStarHero[6] = 5;
    GiveSpecialItem(6, 4);
    HeroesBattleGameplay* hero = Battle(6);
    ASSERT_NE(hero, nullptr);
    // The item is recognised and shown on the hero, so the unchanged damage below cannot come from
    // an item that was not found.
    EXPECT_TRUE(hero->isItem2);
    EXPECT_NE(hero->transform().Find(HeroTemplates::kItemOnHead), nullptr);
    hero->timeAttack = hero->curTime = 1e9f;
    Event(*hero, "attack2");
    EXPECT_EQ(hero->damageHero, hero->curDmg);

    // Another hero with the same item does apply it.
    SetUp();
    // Written after the second SetUp, which starts again from fresh state; set earlier, the star
    // level would be lost.
    GameManager::levelStarHero[0] = 5;
    GiveSpecialItem(0, 4);
    hero = Battle(0);
    ASSERT_NE(hero, nullptr);
    hero->timeAttack = hero->curTime = 1e9f;
    Event(*hero, "attack2");
    // Here the item multiplies the second attack by five: a curDmg of 40 would give 200.
    EXPECT_EQ(hero->damageHero, hero->curDmg * 5);
}

TEST_F(ReviewHeroesTest, AStoppedBattleKeepsTheHeroStandingAndItsTimerStill) {
    HeroesBattleGameplay* hero = Battle(0);
    ASSERT_NE(hero, nullptr);
    AddEnemy(2.0f);
    Seconds(0.6);
    // The battle is stopped only after the hero has had 0.6 s with an enemy in front of it, so
    // there is something to attack and the standing still is due to the stop.
    GameManager::isStop = true;
    // Puts the hero into a known resting state after the stop. Any change found 2 s later must
    // then come from the hero's own updates.
    hero->current_time = 0;
    hero->isattack = false;
    hero->SetAnim("stand", true);
    Seconds(2.0);
    EXPECT_EQ(hero->current_time, 0);
    EXPECT_FALSE(hero->isattack);
    EXPECT_EQ(hero->skeletonHeroes->CurrentName(0), "stand");
}

}  // namespace
