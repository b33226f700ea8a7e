// The castle (dodge, defence, stars, heal, fall), projectiles and area effects.
#include <string>

#include "BattleTestSupport.h"
#include "battle/BulletController.h"
#include "battle/CastleController.h"
#include "battle/CompleteSkeletonAnim.h"
#include "battle/CrossbowController.h"
#include "battle/EnemyController.h"
#include "battle/SpawnEnemyController.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using battletest::BattleFixture;

// Makes OnTriggerEnter2D callable from a test, which then decides which collider is touched and in
// what order, without flying the projectile or waiting for a physics step.
struct TestBullet : BulletController {
    void Touch(Collider2D& other) { OnTriggerEnter2D(other); }
};

class CombatTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ui_ = StartBattle(7);  // waits for its totem: nothing spawns
        castle_ = ui_->castle.Get();
        // The crossbow must stay off: an arrow of its own would change enemy health that the tests
        // compare with exact values.
        castle_->Crossbow()->SetEnabled(false);
    }

    // Places an enemy with zero move speed, so its position stays as given until something pushes
    // it. It is built without the spawner and so has to be entered in AllEnemy by hand. The
    // default health is far above any damage used here, so a hit shows as lost health and never as
    // a death.
    EnemyController* Enemy(Vec3 at, int maxhp = 100000) {
        level1 r;
        r.maxhp = maxhp;
        r.movespeed = 0;
        r.attackspeed = 99;
        GameObject* g = Resources::Instantiate("Enemy/0", at);
        auto* e = g->GetComponent<EnemyController>();
        e->SetDataEnemy(r);
        GameManager::AllEnemy.emplace_back(g);
        return e;
    }
    // Builds a bare projectile instead of loading a resource, so type, damage and the battle
    // reference have to be set before the first Touch. The type selects the contact rule under
    // test: 0, 1, 4 and 40 behave differently.
    TestBullet* Bullet(int type, int damage) {
        GameObject* g = GameObject::Create("TestBullet");
        auto* b = g->AddComponent<TestBullet>();
        b->type = type;
        b->damageBl = damage;
        b->UIGamePlay = &ui_->gameObject();
        return b;
    }
    // Reads the sprites on show, one character per star from first to last, and not checkStar().
    // The two can differ, because a heal leaves the sprites alone until the next hit.
    std::string Stars() const {
        std::string s;
        for (const auto& r : castle_->spriteStars) s += r->sprite() == "starwin" ? "*" : ".";
        return s;
    }

    UIGamePlayController* ui_ = nullptr;
    CastleController* castle_ = nullptr;
};

TEST_F(CombatTest, DodgeChanceBounds) {
    const float full = castle_->healthMaxHouse;
    ASSERT_GT(full, 0);
    castle_->def = 0;
    GameManager::DodgeCastle = 100;
    // Scripted draws fix the dodge roll. A hit is dodged when the draw is strictly below
    // DodgeCastle: 99.99 against 100 dodges, 100 against 100 lands, and 0 against 0 lands too.
    Random::Script({99.99});
    castle_->get_hit(50);
    EXPECT_FLOAT_EQ(castle_->currentHealthHouse, full) << "a dodged hit changes nothing";
    EXPECT_FLOAT_EQ(castle_->clipHealthHouse->clip.x, 0);
    Random::Script({100});
    castle_->get_hit(50);
    EXPECT_FLOAT_EQ(castle_->currentHealthHouse, full - 50) << "a draw of exactly 100 still lands";
    GameManager::DodgeCastle = 0;
    Random::Script({0});
    castle_->get_hit(50);
    EXPECT_FLOAT_EQ(castle_->currentHealthHouse, full - 100);
    // The bar's clip offset is minus the share of health lost: two landed hits of 50 give -100 /
    // full, and the dodged one adds nothing.
    EXPECT_FLOAT_EQ(castle_->clipHealthHouse->clip.x, -100 / full);
}

TEST_F(CombatTest, DefenceReducesEveryLandedHit) {
    const float full = castle_->healthMaxHouse;
    castle_->def = 100;
    castle_->get_hit(100);
    // At defence 100 a hit of 100 costs 58, so 42 points are absorbed.
    EXPECT_FLOAT_EQ(castle_->currentHealthHouse, full - 58);
}

TEST_F(CombatTest, StarsFollowHitsAndHealsWaitForTheNextHit) {
    castle_->def = 0;
    const float full = castle_->healthMaxHouse;
    EXPECT_EQ(castle_->checkStar(), 3);
    // The cast rounds down, so the added 1 keeps the loss above 11 % of the full health, which
    // costs the third star.
    castle_->get_hit(static_cast<int>(full * 0.11f) + 1);
    EXPECT_EQ(Stars(), "**.");
    castle_->BuffHP(full * 2);
    EXPECT_FLOAT_EQ(castle_->currentHealthHouse, full) << "a heal fills the bar exactly";
    EXPECT_FLOAT_EQ(castle_->clipHealthHouse->clip.x, 0);
    EXPECT_EQ(Stars(), "**.") << "the stars wait for the next hit";
    // One point of damage is enough to refresh the stars: they are worked out from the health
    // after the hit, full - 1, which earns three again.
    castle_->get_hit(1);
    EXPECT_EQ(Stars(), "***");
    // Takes about 62 % more, leaving roughly 38 % of the health and a single star.
    castle_->get_hit(static_cast<int>(full * 0.62f));
    EXPECT_EQ(Stars(), "*..");
}

TEST_F(CombatTest, TheCastleFallsOnce) {
    castle_->def = 0;
    castle_->get_hit(static_cast<int>(castle_->healthMaxHouse) + 10);
    EXPECT_TRUE(castle_->isExplode);
    EXPECT_FALSE(castle_->collider->enabled()) << "enemy projectiles pass a fallen castle";
    EXPECT_TRUE(ui_->Ended());
    EXPECT_EQ(castle_->checkStar(), 0);
    // A hit on a castle that has already fallen must not disturb the defeat under way. Ended() is
    // true from the fatal hit, while the outcome is read after 3.2 s.
    castle_->get_hit(10);
    Seconds(3.2);
    EXPECT_EQ(BattleReport::outcome(), BattleReport::Outcome::Lost);
}

TEST_F(CombatTest, APlainArrowDamagesOnlyItsFirstEnemy) {
    EnemyController* a = Enemy({3, -1, 0});
    EnemyController* b = Enemy({3, -1, 0});
    // Outlasts the half second in which a new enemy ignores hits; without the wait, both enemies
    // would keep full health and the test would prove nothing.
    Seconds(0.6);
    TestBullet* arrow = Bullet(0, 100);
    arrow->Touch(*a->collider);
    arrow->Touch(*b->collider);
    EXPECT_LT(a->curHpEnemy, 100000);
    EXPECT_FLOAT_EQ(b->curHpEnemy, 100000);
}

TEST_F(CombatTest, MPProjectilesGiveTwoPerEnemyTouched) {
    EnemyController* a = Enemy({3, -1, 0});
    EnemyController* b = Enemy({3, -1, 0});
    Seconds(0.6);
    ui_->countMP = 100;
    TestBullet* orb = Bullet(1, 100);
    orb->Touch(*a->collider);
    orb->Touch(*b->collider);
    // Two touches at 2 MP each raise 100 to 104: the second enemy pays MP although the projectile
    // has no damage left for it.
    EXPECT_EQ(ui_->countMP, 104);
    EXPECT_FLOAT_EQ(b->curHpEnemy, 100000) << "only the first takes damage";
}

TEST_F(CombatTest, PiercingProjectilesHitAndPushEveryEnemy) {
    EnemyController* a = Enemy({3, -1, 0});
    EnemyController* b = Enemy({4, -1, 0});
    Seconds(0.6);
    TestBullet* p = Bullet(4, 100);
    p->Touch(*a->collider);
    p->Touch(*b->collider);
    EXPECT_LT(a->curHpEnemy, 100000);
    EXPECT_LT(b->curHpEnemy, 100000);
    EXPECT_FALSE(p->gameObject().isDestroying()) << "it flies on";
    // Gives the push time to finish. Each enemy moves one unit away from the castle, 3 to 4 and 4
    // to 5, and with zero speed nothing else moves it.
    Seconds(0.3);
    EXPECT_NEAR(a->transform().position().x, 4, 1e-3);
    EXPECT_NEAR(b->transform().position().x, 5, 1e-3);
}

TEST_F(CombatTest, EnemyProjectilesIgnoreEnemiesAndHitTheCastle) {
    EnemyController* a = Enemy({3, -1, 0});
    Seconds(0.6);
    TestBullet* p = Bullet(40, 70);
    castle_->def = 0;
    const float hp = castle_->currentHealthHouse;
    // The enemy is touched first on purpose: the projectile must survive that contact unspent to
    // deal its full 70 to the castle afterwards.
    p->Touch(*a->collider);
    EXPECT_FLOAT_EQ(a->curHpEnemy, 100000);
    p->Touch(*castle_->collider);
    EXPECT_FLOAT_EQ(castle_->currentHealthHouse, hp - 70);
    EXPECT_TRUE(p->gameObject().isDestroying());
}

TEST_F(CombatTest, AreaEffectsReachStrictlyInsideTheirRadius) {
    EnemyController* inside = Enemy({2.49f, 0, 0});
    EnemyController* edge = Enemy({-2.5f, 0, 0});
    Seconds(0.6);
    // Depth follows height, so the enemies sit at z = 0 like the effect.
    GameObject* fx = GameObject::Create("fx");
    auto* area = fx->AddComponent<CompleteSkeletonAnim>();
    area->type = 9;
    area->damage = 100;
    // Distances are 2.49 and exactly 2.5 from the effect at the origin. Both 2.5 values have an
    // exact float form, so the edge case is a true tie, and a tie stays outside.
    area->KillEnemyInRegion(2.5f);
    EXPECT_LT(inside->curHpEnemy, 100000);
    EXPECT_FLOAT_EQ(edge->curHpEnemy, 100000);
}

TEST_F(CombatTest, LightningStrikesAtOnceAndStuns) {
    EnemyController* e = Enemy({1, 0, 0});
    Seconds(0.6);
    GameObject* fx = Resources::Instantiate("Effect/EffBrontel", Vec3{1, 0.5f, 0});
    auto* area = fx->GetComponent<CompleteSkeletonAnim>();
    // The damage has to be set before the next frame, since the strike happens in that frame.
    area->damage = 100;
    Frames(1);
    EXPECT_LT(e->curHpEnemy, 100000);
    EXPECT_TRUE(e->isSock);
    Seconds(1);
    EXPECT_EQ(CountNamed("Effect/EffBrontel"), 0) << "it goes when its animation ends";
}

TEST_F(CombatTest, TheCrossbowFiresOneArrowPerCastleBand) {
    for (auto [level, arrows] : {std::pair{1, 1}, {45, 4}, {70, 5}}) {
        // Each case needs a fresh battle, because the castle level must be in place before
        // StartBattle. The base SetUp is called, not this class's own, so the crossbow stays
        // enabled; ui_ and castle_ belong to the battle just torn down, hence the local pointer.
        TearDown();
        BattleFixture::SetUp();
        GameManager::levelCastle = level;
        UIGamePlayController* ui = StartBattle(3);
        Frames(1);  // the crossbow's own start step picks its look
        CrossbowController* bow = ui->castle->Crossbow();
        EXPECT_EQ(bow->numberArrow, arrows);
        bow->posLook = {3, 0, 0};
        UIGamePlayController::isAuto = false;
        const int before = CountNamed("Arrow");
        bow->Shoot();
        EXPECT_EQ(CountNamed("Arrow") - before, arrows) << level;
        // The arm changes at levels 25 and 70, separately from the arrow count: level 45 shows the
        // second arm while firing four arrows.
        EXPECT_EQ(bow->spriteBaseArm->sprite(), level >= 70   ? "armBase3"
                                                : level >= 25 ? "armBase2"
                                                              : "armBase");
    }
}

}  // namespace
