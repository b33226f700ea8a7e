// Whole paths through enemies, castle and crossbow on the battle scene: a melee blow and an enemy
// shot landing on the castle, an auto-aim shot whose target went, and the sheep that stays one.
#include <string>

#include "BattleTestSupport.h"
#include "battle/BulletController.h"
#include "battle/CastleController.h"
#include "battle/CrossbowController.h"
#include "battle/EnemyController.h"
#include "battle/SpawnEnemyController.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

using battletest::BattleFixture;

// Opens the bullet's trigger handler to the test, so a hit can be delivered at a chosen moment
// without waiting for a flight and a physics contact.
struct TestBullet : BulletController {
    void Touch(Collider2D& other) { OnTriggerEnter2D(other); }
};

// Plays single fights on a battle whose own waves are held back. SetUp opens the battle and
// removes the castle's defences, Spawn places an enemy with the values from Row, and each test
// then lets time run or delivers a hit itself. Enemies are listed in GameManager::AllEnemy by
// hand, so a test that destroys one has to clear that list too.
class ReviewCombatTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ui_ = StartBattle(7);  // waits for its totem: nothing spawns by itself
        castle_ = ui_->castle.Get();
        // With defence and dodge at 0 a blow costs exactly the attacker's attack value, which the
        // check for whole blows depends on.
        castle_->def = 0;
        GameManager::DodgeCastle = 0;
    }

    // The data row is applied before the enemy's first frame, so the enemy starts with these
    // values and not with those of its prefab.
    EnemyController* Spawn(int kind, Vec3 at, level1 r) {
        GameObject* g = Resources::Instantiate("Enemy/" + std::to_string(kind), at);
        auto* e = g->GetComponent<EnemyController>();
        e->SetDataEnemy(r);
        GameManager::AllEnemy.emplace_back(g);
        Frames(1);
        return e;
    }
    // The large health keeps an enemy alive through a test unless the test kills it on purpose.
    static level1 Row(int attack, float attackspeed) {
        level1 r;
        r.maxhp = 100000;
        r.attack = attack;
        r.attackdistance = 100;
        r.movespeed = 100;
        r.attackspeed = attackspeed;
        return r;
    }

    UIGamePlayController* ui_ = nullptr;
    CastleController* castle_ = nullptr;
};

TEST_F(ReviewCombatTest, MeleeAndRangedEnemiesWearTheCastleDown) {
    // Switched off so that the castle does not shoot the enemy while it walks up.
    castle_->Crossbow()->SetEnabled(false);
    for (int kind : {0, 1}) {  // a goblin warrior strikes, a goblin shaman shoots
        const float before = castle_->currentHealthHouse;
        EnemyController* e = Spawn(kind, {-1.5f, -0.3f, 0}, Row(37, 0.5f));
        Seconds(6);
        EXPECT_LT(e->transform().position().x, -1.5f) << kind << " walked up to the wall";
        const float lost = before - castle_->currentHealthHouse;
        EXPECT_GT(lost, 0) << kind;
        // The loss must be a multiple of 37, for example 111 after three blows. Zero would pass
        // this line too, which is why the loss is first checked to be positive.
        EXPECT_EQ(static_cast<int>(lost) % 37, 0) << kind << ": whole blows of 37";
        Destroy(&e->gameObject());
        // Clears the field for the second kind. The castle's health is not restored, so each round
        // measures from its own starting value.
        GameManager::AllEnemy.clear();
        Frames(1);
    }
}

TEST_F(ReviewCombatTest, ASheepHitByTheSheepProjectileStaysTheOneSheep) {
    castle_->Crossbow()->SetEnabled(false);
    SpawnEnemyController* spawner = ui_->spawnEnemy.Get();
    // With two enemies expected, a single death does not finish the stage. If the enemy and its
    // sheep were counted separately, countDie would reach 2.
    spawner->sumStage = 2;
    level1 r = Row(0, 99);
    r.movespeed = 0;
    EnemyController* a = Spawn(0, {2, -0.6f, 0}, r);
    // This enemy did not come from the spawner, so its death has to be connected to the spawner's
    // count by hand.
    a->AddEnemyKilled([spawner](EnemyController& e) { spawner->OnDeath(e); });
    const Ref<GameObject> hidden(&a->gameObject());
    Seconds(0.55);
    a->ShowSheep();
    Frames(1);
    // The sheep is the newest entry of the list; the enemy it replaces stays in the list, hidden.
    EnemyController* sheep = GameManager::AllEnemy.back()->GetComponent<EnemyController>();
    ASSERT_EQ(sheep->typeOfEnemy, 29);
    Seconds(0.55);

    GameObject* g = GameObject::Create("TestBullet");
    auto* orb = g->AddComponent<TestBullet>();
    orb->type = 15;
    orb->damageBl = 10;
    orb->Touch(*sheep->collider);
    Frames(1);
    // Two entries are the hidden enemy and its sheep. A third would mean that the sheep had been
    // turned into another one.
    EXPECT_EQ(GameManager::AllEnemy.size(), 2u) << "no sheep of a sheep";
    EXPECT_FALSE(sheep->isSheep);
    EXPECT_TRUE(sheep->collider->enabled());

    sheep->get_hit(100000, false, 0, 0);
    EXPECT_EQ(spawner->countDie, 1) << "the enemy and its sheep die once";
    EXPECT_FALSE(spawner->checkWin);
    // The hidden enemy is gone only once a frame has passed, so the reference is checked after it.
    Frames(1);
    EXPECT_FALSE(hidden) << "the hidden enemy went with its sheep";
}

TEST_F(ReviewCombatTest, AnAutoShotWhoseTargetWentFiresNothing) {
    CrossbowController* bow = castle_->Crossbow();
    level1 r = Row(0, 99);
    r.movespeed = 0;
    EnemyController* e = Spawn(0, {1.5f, -0.6f, 0}, r);
    // Pushes the timer past its interval, so the next frame starts an attack without waiting for
    // the reload.
    bow->current_time = bow->timeAttack + 1;
    Frames(1);
    ASSERT_EQ(bow->skeleton->CurrentName(), "attack");
    // The target goes after the attack animation has started but before its arrow event, which is
    // the gap under test.
    Destroy(&e->gameObject());
    GameManager::AllEnemy.clear();
    const int arrows = CountNamed("Arrow");
    Seconds(0.25);  // past the arrow event, before an arrow could have reached anything
    EXPECT_EQ(CountNamed("Arrow"), arrows) << "the arrow event finds no target";
    EXPECT_FALSE(bow->hit);
    Seconds(0.25);
    EXPECT_EQ(bow->skeleton->CurrentName(), "idle") << "the finished attack went back to idle";
}

}  // namespace
