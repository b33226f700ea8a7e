// Enemies: the first half second of shield, status effects, the sheep and its one counted death,
// what a death drops, the fade-out, and the spawner's timing.
#include <string>

#include "BattleTestSupport.h"
#include "battle/AllDropController.h"
#include "battle/CastleController.h"
#include "battle/CrossbowController.h"
#include "battle/EnemyController.h"
#include "battle/SpawnEnemyController.h"
#include "battle/TextMeshController.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

using battletest::BattleFixture;

// A plain walking enemy whose values give easy sums: a movespeed of 50 becomes a speed of 0.5, and
// 1000 health turns each 10 points of damage into 1 % of the bar. Tests override only the fields
// they are about.
level1 Row(int maxhp = 1000) {
    level1 r;
    r.actortype = "gebulinzhan1";
    r.maxhp = maxhp;
    r.attack = 10;
    r.attackdistance = 70;
    r.movespeed = 50;
    r.attackspeed = 2;
    return r;
}

class EnemyTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Stage index 7 waits for its totem, so the waves never start by themselves.
        ui_ = StartBattle(7);
        spawner_ = ui_->spawnEnemy.Get();
        // The crossbow would shoot the enemies these tests hit by hand.
        ui_->castle->Crossbow()->SetEnabled(false);
    }

    // Does the spawner's work by hand: fills in the row, connects the death callback, lists the
    // enemy and runs one frame so that it starts. The callback is what lets a kill raise countDie.
    // It captures the fixture, so the enemy must not outlive it.
    EnemyController* Spawn(const level1& row, Vec3 at = {3, -1.2f, 0}, int kind = 0) {
        GameObject* g = Resources::Instantiate("Enemy/" + std::to_string(kind), at);
        auto* e = g->GetComponent<EnemyController>();
        e->SetDataEnemy(row);
        e->AddEnemyKilled([this](EnemyController& x) { spawner_->OnDeath(x); });
        GameManager::AllEnemy.emplace_back(g);
        Frames(1);
        return e;
    }
    // Slightly more than the half second of shield, counted from the latest spawn. Call it before
    // any hit that is meant to hurt.
    void PastShield() { Seconds(0.55); }

    UIGamePlayController* ui_ = nullptr;
    SpawnEnemyController* spawner_ = nullptr;
};

TEST_F(EnemyTest, StatisticsComeFromTheRow) {
    level1 r = Row(900);
    r.attackdistance = 140;
    r.movespeed = 80;
    r.defense = 33;
    r.isboss = 1;
    EnemyController* e = Spawn(r);
    EXPECT_FLOAT_EQ(e->_maxHP, 900);
    // Row values are scaled on the way in: an attackdistance of 140 becomes 0.7 units (200 to the
    // unit) and a movespeed of 80 becomes 0.8 (100 to the unit).
    EXPECT_FLOAT_EQ(e->distanceAttack, 0.7f);
    EXPECT_FLOAT_EQ(e->curSpeed, 0.8f);
    EXPECT_FLOAT_EQ(e->armor, 33);
    EXPECT_FLOAT_EQ(e->percentSoul, 5);
    EXPECT_FLOAT_EQ(e->transform().localScale.x, 1.25f);
    EXPECT_TRUE(e->_isBoss);
    EXPECT_FLOAT_EQ(e->transform().position().z, e->transform().position().y) << "depth follows height";
}

TEST_F(EnemyTest, HitsInTheFirstHalfSecondDoNothing) {
    EnemyController* e = Spawn(Row());
    // The shield has to stop the side effects as well as the damage: armour stays as it was, no
    // number appears and the health bar stays hidden.
    e->get_hit(100, false, 10, 0);
    EXPECT_FLOAT_EQ(e->curHpEnemy, 1000);
    EXPECT_FLOAT_EQ(e->armor, 0);
    EXPECT_EQ(CountNamed("Text/Blood"), 0);
    EXPECT_FALSE(e->barHp->activeSelf());
    PastShield();
    // The draw is the damage factor: 100 x 1.2 = 120, which leaves 880 of 1000. The clip offset is
    // then 120 / 1000 = 0.12, positive here, whereas the castle's bar goes negative.
    Random::Script({1.2});
    e->get_hit(100, false, 0, 0);
    EXPECT_FLOAT_EQ(e->curHpEnemy, 880);
    EXPECT_EQ(e->damageTrust, 120);
    EXPECT_EQ(CountNamed("Text/Blood"), 1);
    EXPECT_TRUE(e->barHp->activeSelf());
    EXPECT_NEAR(e->clipHealthEnemy->clip.x, 0.12f, 1e-6);
}

TEST_F(EnemyTest, StunAndSlowInterplay) {
    EnemyController* e = Spawn(Row());
    e->Sock(2);
    Seconds(1);
    e->Sock(2);  // restarts the timer, no second effect
    EXPECT_EQ(CountNamed("EffSock"), 1);
    // Timeline: the first stun would end at 2 s and the second, given at 1 s, ends at 3 s. This
    // check falls at 2.5 s, so it fails if the first timer still releases the enemy; the next
    // falls at 3.1 s.
    Seconds(1.5);
    EXPECT_TRUE(e->isSock) << "the second stun runs its own 2 s";
    EXPECT_FLOAT_EQ(e->speed, 0);
    Seconds(0.6);
    EXPECT_FALSE(e->isSock);
    EXPECT_EQ(CountNamed("EffSock"), 0);
    EXPECT_FLOAT_EQ(e->speed, 0.5f);

    // The second argument is in tenths of the normal speed: 0.5 x 3 / 10 = 0.15. Had the second
    // call replaced the first, the speed would be 0.4.
    e->Slow(5, 3);
    e->Slow(5, 8);  // ignored: no stacking, no new percentage
    EXPECT_FLOAT_EQ(e->speedSlow, 0.15f);
    EXPECT_FLOAT_EQ(e->speed, 0.15f);
    e->Sock(1);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(e->speed, 0.15f) << "the end of a stun while slowed restores the slowed speed";

    Seconds(4);  // the slow is over
    EXPECT_FALSE(e->isSlow);
    // The reverse nesting: a 1 s slow runs out inside a 5 s stun, so its end may clear isSlow but
    // must not give back the walking speed.
    e->Sock(5);
    e->Slow(1, 5);
    Seconds(1.1);
    EXPECT_FALSE(e->isSlow);
    EXPECT_FLOAT_EQ(e->speed, 0) << "the end of a slow while stunned keeps it stopped";
}

TEST_F(EnemyTest, PushBackMovesOneUnit) {
    EnemyController* e = Spawn(Row(), {3, -1.2f, 0});
    // At a speed of 0.5 the enemy would walk 0.15 units during the 0.3 s wait, far more than the
    // tolerance. The push itself still works on a stunned enemy.
    e->Sock(5);  // keep it from walking
    const float x = e->transform().position().x;
    e->Repel();
    Seconds(0.3);
    EXPECT_NEAR(e->transform().position().x, x + 1, 1e-4);
}

TEST_F(EnemyTest, TheSheepCarriesTheDamageBackWhenItTimesOut) {
    EnemyController* e = Spawn(Row());
    PastShield();
    // The sheep is a second enemy with its own AllEnemy entry, health and shield. The original
    // stays alive but transparent and without a collider, and the sheep points back to it through
    // _parent.
    e->ShowSheep();
    EXPECT_TRUE(e->isSheep);
    EXPECT_FLOAT_EQ(e->skeletonEnemy->color.a, 0);
    EXPECT_FALSE(e->collider->enabled());
    Frames(1);
    EnemyController* sheep = nullptr;
    for (const auto& ref : GameManager::AllEnemy)
        if (ref && ref->GetComponent<EnemyController>()->typeOfEnemy == 29)
            sheep = ref->GetComponent<EnemyController>();
    ASSERT_NE(sheep, nullptr);
    EXPECT_EQ(sheep->_parent.Get(), e);
    EXPECT_FLOAT_EQ(sheep->curHpEnemy, 1000);

    e->get_hit(500, true, 0, 0);  // the hidden enemy cannot be hit
    EXPECT_FLOAT_EQ(e->curHpEnemy, 1000);
    // The sheep has a shield of its own, which this wait and the frame before it outlast.
    Seconds(0.5);
    Random::Script({1.2});
    // 250 x 1.2 = 300 damage goes to the sheep, so the original comes back with 1000 - 300 = 700.
    sheep->get_hit(250, false, 0, 0);
    Seconds(2.6);
    EXPECT_FALSE(e->isSheep);
    EXPECT_FLOAT_EQ(e->curHpEnemy, 700) << "the damage to the sheep stays";
    EXPECT_FLOAT_EQ(e->skeletonEnemy->color.a, 1);
    EXPECT_TRUE(e->collider->enabled());
    EXPECT_EQ(spawner_->countDie, 0) << "a sheep that times out is no death";
    // The sheep's entry has gone and only the original is left. Code that walks the list must
    // therefore expect entries to vanish without a death being counted.
    EXPECT_EQ(GameManager::AllEnemy.size(), 1u);

    PastShield();
    e->get_hit(100000, false, 0, 0);
    EXPECT_EQ(spawner_->countDie, 1);
}

TEST_F(EnemyTest, KillingTheSheepCountsOneDeathAndTakesTheHiddenEnemy) {
    // Two deaths make up the whole stage, so the second counted one decides the win.
    spawner_->sumStage = 2;
    EnemyController* a = Spawn(Row());
    EnemyController* b = Spawn(Row(), {4, -0.6f, 0});
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    const Ref<GameObject> hidden(&a->gameObject());
    PastShield();
    a->ShowSheep();
    Frames(1);
    // ShowSheep puts the new enemy at the end of the list; the check on kind 29 guards that
    // assumption.
    EnemyController* sheep = GameManager::AllEnemy.back()->GetComponent<EnemyController>();
    ASSERT_EQ(sheep->typeOfEnemy, 29);
    b->get_hit(100000, false, 0, 0);
    EXPECT_EQ(spawner_->countDie, 1);
    EXPECT_FALSE(spawner_->checkWin) << "the last kill does not win while a sheep lives";
    Seconds(0.55);
    sheep->get_hit(100000, false, 0, 0);
    // Sheep and hidden enemy count as one death together: b made 1, the sheep makes 2, and
    // removing the hidden enemy adds nothing.
    EXPECT_EQ(spawner_->countDie, 2);
    EXPECT_TRUE(spawner_->checkWin);
    Frames(1);
    EXPECT_FALSE(hidden) << "the hidden enemy goes with its sheep";
    for (const auto& ref : GameManager::AllEnemy) EXPECT_TRUE(ref) << "and leaves the list";
    EXPECT_TRUE(ui_->Ended());
}

TEST_F(EnemyTest, WhatADeathDrops) {
    struct Case {
        int goldpro, goldnum, showgoldnum;
        // Expected results. With goldpro 0 nothing drops; with 100, 10 coins over 3 pickups give
        // 10 / 3 = 3 each in whole numbers; with 0 pickups the coin text still appears.
        int texts, coins, worth;
    } cases[] = {{0, 10, 3, 0, 0, 0}, {100, 10, 3, 1, 3, 3}, {100, 10, 0, 1, 0, 0}};
    for (const Case& c : cases) {
        level1 r = Row(10);
        r.goldpro = c.goldpro;
        r.goldnum = c.goldnum;
        r.showgoldnum = c.showgoldnum;
        EnemyController* e = Spawn(r);
        e->percentSoul = 0;
        PastShield();
        // A pickup from an earlier case may still be around, so the test compares with the count
        // before the kill.
        const int mpBefore = CountNamed("MP");
        e->get_hit(1000, false, 0, 0);
        Seconds(0.1);
        EXPECT_EQ(CountNamed("Text/Coin"), c.texts) << c.goldpro << "/" << c.showgoldnum;
        int coins = 0, worth = 0;
        for (const auto& obj : Engine::Objects())
            if (auto* d = obj->GetComponent<AllDropController>();
                d && d->type == AllDropController::kCoin && !obj->isDestroying()) {
                ++coins;
                worth = d->number;
            }
        EXPECT_EQ(coins, c.coins);
        EXPECT_EQ(worth, c.worth) << "10 coins in 3 pickups pay 3 each";
        EXPECT_EQ(CountNamed("MP"), mpBefore + 1) << "every death drops MP, also worth 0";
        Seconds(1.5);  // let the numbers and pickups finish
    }
}

TEST_F(EnemyTest, SoulStonesNeverDropOnTheDragonIslandOrInTheMine) {
    for (auto [dragon, stage, want] : {std::tuple{false, 7, 1}, {true, 7, 0}, {false, 120, 0}}) {
        GameManager::isDragon = dragon;
        GameManager::stage = stage;
        EnemyController* e = Spawn(Row(10));
        // A chance of 101 makes the drop certain wherever stones are allowed, so a count of 0 can
        // only come from the place.
        e->percentSoul = 101;
        PastShield();
        const int before = GameManager::soulStone[0];
        e->get_hit(1000, false, 0, 0);
        Frames(2);
        EXPECT_EQ(GameManager::soulStone[0] - before, want) << dragon << " " << stage;
    }
}

TEST_F(EnemyTest, ADeadEnemyFadesOutAndLeavesTheList) {
    EnemyController* e = Spawn(Row(10));
    PastShield();
    e->get_hit(1000, false, 0, 0);
    EXPECT_TRUE(e->isDeath);
    EXPECT_FALSE(e->collider->enabled());
    Ref<GameObject> obj(&e->gameObject());
    // The fade ends between 1.9 and 2.2 s after the death. Until then the dead enemy keeps its
    // list entry, so a listed enemy is not necessarily a living one.
    Seconds(1.9);
    EXPECT_TRUE(obj);
    EXPECT_EQ(GameManager::AllEnemy.size(), 1u);
    Seconds(0.3);
    EXPECT_FALSE(obj);
    EXPECT_TRUE(GameManager::AllEnemy.empty());
}

TEST_F(EnemyTest, SpawnTimesAndKinds) {
    auto row = [](int time, const char* kind) {
        level1 r = Row();
        r.time = time;
        r.actortype = kind;
        r.line = 3;
        return r;
    };
    spawner_->DataInstance = {row(0, "gebulinzhan1"), row(0, "nobodyknowsme"), row(2, "shourenkuang3"),
                              row(2, "lvlong")};
    // The rows are put in directly, so both totals have to be set to match them; the counter on
    // screen runs down from 4 to 0.
    spawner_->sumStage = spawner_->sumEnemyInstance = 4;
    spawner_->StartSpawnEnemy();
    auto kinds = [] {
        std::string s;
        for (const auto& ref : GameManager::AllEnemy)
            s += std::to_string(ref->GetComponent<EnemyController>()->typeOfEnemy) + " ";
        return s;
    };
    Frames(1);
    EXPECT_EQ(kinds(), "0 ");
    Frames(1);
    EXPECT_EQ(kinds(), "0 24 ") << "equal times come on consecutive frames; unknown kinds use resource 24";
    EXPECT_EQ(spawner_->textMeshInstance->text, "2");
    Seconds(1.9);
    EXPECT_EQ(GameManager::AllEnemy.size(), 2u);
    // The frame in which time 2 is reached depends on rounding, so the loop steps until the third
    // enemy appears. It stops on that very frame, which lets the next check prove that the fourth
    // comes one frame later.
    for (int i = 0; i < 30 && GameManager::AllEnemy.size() == 2; ++i) Frames(1);
    EXPECT_EQ(kinds(), "0 24 7 ");
    Frames(1);
    EXPECT_EQ(kinds(), "0 24 7 27 ");
    EXPECT_EQ(spawner_->textMeshInstance->text, "0");
    EXPECT_FLOAT_EQ(GameManager::AllEnemy[0]->transform().position().y, 3 * 0.3f - 1.8f);
}

}  // namespace

namespace {
// Start heights of the damage numbers alive, lowest first.
std::vector<float> NumberStarts() {
    std::vector<float> ys;
    for (const auto& o : Engine::Objects())
        if (o->name == "Text/Blood" && !o->isDestroying()) ys.push_back(o->transform().position().y);
    // Objects come in engine order, not by height, and the callers compare neighbours and read the
    // lowest first.
    std::sort(ys.begin(), ys.end());
    return ys;
}
}  // namespace

TEST_F(EnemyTest, HitsLandingTogetherStaggerTheirNumbers) {
    EnemyController* e = Spawn(Row(100000));
    PastShield();
    for (int i = 0; i < 4; ++i) e->get_hit(10, false, 0, 0);
    Frames(1);  // the numbers start (and rise a frame's worth)
    const std::vector<float> together = NumberStarts();
    ASSERT_EQ(together.size(), 4u);
    // Each number must sit about one stagger step above the one below; the 0.05 is slack. Four
    // hits in one frame would otherwise print on top of each other.
    for (size_t i = 1; i < together.size(); ++i)
        EXPECT_GT(together[i] - together[i - 1], TextMeshController::kStaggerStep - 0.05f);
    // Once the pile has cleared, a new hit starts at the bottom again.
    Seconds(1.5);
    ASSERT_TRUE(NumberStarts().empty());
    e->get_hit(10, false, 0, 0);
    Frames(1);
    ASSERT_EQ(NumberStarts().size(), 1u);
    // Numbers start 0.8 to 1.4 above the enemy, and rise at most 1.2 a second.
    EXPECT_LE(NumberStarts()[0], e->transform().position().y + 1.4f + 1.2f / 60 + 1e-4f);
}
