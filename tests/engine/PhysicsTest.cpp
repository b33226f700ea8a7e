/*
 * Checks how bodies move under forces, gravity and scaled time, when trigger callbacks arrive,
 * which body a collider belongs to, and what survives a scene load. Most tests set up a projectile
 * and an enemy, advance the world in fixed steps of 0.02 s, and then read the counters of the
 * probes on both. Because the step length is fixed, expected speeds and positions follow from
 * simple sums. Changes made between steps are judged only after a further step has run.
 */
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"

namespace {

// Keeps a projectile together with the components that tests steer and read. The pointers are
// plain ones into the scene, good only while the object lives.
struct Shot {
    GameObject* bullet;
    Rigidbody2D* body;
    TriggerProbe* probe;
};

/// A projectile as the game makes them: dynamic, no gravity, a small trigger circle.
Shot MakeBullet(Vec2 at, Vec2 velocity, int layer = 0) {
    GameObject* g = GameObject::Create("bullet");
    g->transform().localPosition = {at.x, at.y, 0};
    g->layer = layer;
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity(velocity);
    auto* c = g->AddComponent<CircleCollider2D>();
    c->radius = 0.1f;
    c->isTrigger = true;
    return {g, rb, g->AddComponent<TriggerProbe>()};
}

/// An enemy as the game makes them: kinematic body with a box.
GameObject* MakeEnemy(Vec2 at, int layer = 0) {
    GameObject* g = GameObject::Create("enemy");
    g->transform().localPosition = {at.x, at.y, 0};
    g->layer = layer;
    g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    // The half extents are 0.25 and 0.5, so an enemy at x = 2 covers 1.75 to 2.25.
    g->AddComponent<BoxCollider2D>()->size = {0.5f, 1};
    g->AddComponent<TriggerProbe>();
    return g;
}

}  // namespace

TEST_F(PhysicsTest, AddForceIsOneStepOfForceAndAnImpulseActsAtOnce) {
    GameObject* g = GameObject::Create("arrow");
    auto* rb = Body(g, RigidbodyType2D::Dynamic);
    g->AddComponent<CircleCollider2D>()->radius = 0.1f;
    rb->SetMass(2);

    // 800 for 0.02 s on a mass of 2 gives 800 * 0.02 / 2 = 8. The speed is still 8 after the
    // second step, so the force is dropped once a step has used it.
    rb->AddForce({800, 0});
    EXPECT_EQ(rb->velocity().x, 0.0f) << "a force acts in the next step";
    Step();
    EXPECT_NEAR(rb->velocity().x, 800 * 0.02f / 2, 1e-4f);
    Step();
    EXPECT_NEAR(rb->velocity().x, 8.0f, 1e-4f) << "the force lasted one step only";

    // An impulse is divided by the mass with no time factor, 10 / 2 = 5, and shows in the velocity
    // without a step.
    rb->AddForce({0, 10}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().y, 5.0f, 1e-5f);

    auto* kin = Body(GameObject::Create("enemy"), RigidbodyType2D::Kinematic);
    // A kinematic body ignores both kinds of force, even after a step.
    kin->AddForce({800, 0});
    kin->AddForce({800, 0}, ForceMode2D::Impulse);
    Step();
    EXPECT_EQ(kin->velocity().x, 0.0f);
}

TEST_F(PhysicsTest, StepsFollowScaledTimeAndDynamicBodiesMoveTheirTransforms) {
    struct Case {
        float timeScale;
        int frames;
        float expectedX;  // whole 0.02 s steps owed
    };
    // Ten frames of 1/60 s make 0.167 s, which holds 8 whole steps of 0.02 s; at double scale
    // 0.333 s holds 16. At one unit per second each step moves the object 0.02.
    for (const Case& c : {Case{1, 10, 8 * 0.02f}, Case{2, 10, 16 * 0.02f}, Case{0, 10, 0}}) {
        // A reset before each case keeps the previous mover, and time not yet stepped, out of the
        // next count.
        Engine::Reset();
        GameObject* g = GameObject::Create("mover");
        auto* rb = Body(g, RigidbodyType2D::Dynamic);
        rb->SetVelocity({1, 0});
        Time::timeScale = c.timeScale;
        Frames(c.frames);
        EXPECT_NEAR(g->transform().position().x, c.expectedX, 1e-4f) << "time scale " << c.timeScale;
    }
    // The scale is static and the last case leaves it at 0, at which no steps would run.
    Time::timeScale = 1;
}

TEST_F(PhysicsTest, GravityPullsOnlyDynamicBodiesByTheirScale) {
    Physics2D::SetGravity({0, -10});
    GameObject* falling = GameObject::Create("falling");
    Body(falling, RigidbodyType2D::Dynamic, 1);
    GameObject* floating = GameObject::Create("floating");
    Body(floating, RigidbodyType2D::Dynamic, 0);
    GameObject* kinematic = GameObject::Create("kinematic");
    Body(kinematic, RigidbodyType2D::Kinematic, 1);
    // Ten steps last 0.2 s, so the falling body reaches -10 * 0.2 = -2. The kinematic one has the
    // same gravity scale of 1 and stays put, so there the body type decides.
    Step(10);
    EXPECT_NEAR(falling->GetComponent<Rigidbody2D>()->velocity().y, -2.0f, 1e-4f);
    EXPECT_LT(falling->transform().position().y, -0.1f);
    EXPECT_EQ(floating->transform().position().y, 0.0f);
    EXPECT_EQ(kinematic->transform().position().y, 0.0f);
}

TEST_F(PhysicsTest, ATriggerEntersExactlyOncePerTouchOnBothObjects) {
    GameObject* enemy = MakeEnemy({2, 0});
    Shot shot = MakeBullet({0, 0}, {10, 0});  // 0.2 units per step
    auto* enemyProbe = enemy->GetComponent<TriggerProbe>();

    // The shapes overlap while the bullet's centre is between 1.65 and 2.35, and twenty steps
    // carry it to 4. That overlap lasts several steps but may count only once.
    Step(20);  // through the enemy and out the other side
    EXPECT_EQ(shot.probe->enters, 1);
    EXPECT_EQ(enemyProbe->enters, 1);
    ASSERT_EQ(shot.probe->met.size(), 1u);
    EXPECT_EQ(shot.probe->met[0].Get(), enemy);
    EXPECT_EQ(enemyProbe->met[0].Get(), shot.bullet);

    // From 4 the same twenty steps lead back to 0, crossing the whole enemy again.
    shot.body->SetVelocity({-10, 0});  // and back again: a second touch
    Step(20);
    EXPECT_EQ(shot.probe->enters, 2);
    EXPECT_EQ(enemyProbe->enters, 2);
}

TEST_F(PhysicsTest, ATouchThatGoesOnThroughShapeAndBodyChangesIsNotReportedAgain) {
    GameObject* enemy = MakeEnemy({1, 0});
    Shot shot = MakeBullet({0.9f, 0}, {0.5f, 0});
    // The bullet's right edge at 1.0 is already past the enemy's left face at 0.75, so the first
    // step reports the touch.
    Step();
    ASSERT_EQ(shot.probe->enters, 1);
    // Scale, size and body type all change while the two overlap. The touch has to be remembered
    // through each change, or the same overlap would look like a new one and be counted twice.
    enemy->transform().localScale = {1.25f, 1.25f, 1};  // the boss grows
    enemy->GetComponent<BoxCollider2D>()->size = {0.6f, 1};
    shot.body->SetBodyType(RigidbodyType2D::Kinematic);
    shot.body->SetBodyType(RigidbodyType2D::Dynamic);
    Step(3);
    EXPECT_EQ(shot.probe->enters, 1);
    EXPECT_EQ(enemy->GetComponent<TriggerProbe>()->enters, 1);
}

TEST_F(PhysicsTest, ADisabledColliderNeitherTriggersNorIsHit) {
    GameObject* enemy = MakeEnemy({2, 0});
    auto* box = enemy->GetComponent<BoxCollider2D>();
    box->SetEnabled(false);
    Shot shot = MakeBullet({0, 0}, {10, 0});
    Step(20);
    EXPECT_EQ(shot.probe->enters, 0);
    EXPECT_EQ(enemy->GetComponent<TriggerProbe>()->enters, 0);
    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    // The ray may meet the bullet instead, which now stands at x = 4 and is hittable although it
    // is a trigger. So the check is only that the enemy is not the answer.
    EXPECT_TRUE(!hit || hit->gameObject.Get() != enemy);

    // Disabling ends the touch: enabling again while they overlap is a new touch.
    Shot resting = MakeBullet({2, 0}, {0, 0});
    // The resting bullet does not move, so its enters come from switching the box alone: one here
    // and one after the off and on below.
    box->SetEnabled(true);
    Step();
    EXPECT_EQ(resting.probe->enters, 1);
    EXPECT_TRUE(resting.probe->startedBeforeFirst) << "Start runs before the first trigger callback";
    box->SetEnabled(false);
    // This step runs with the box off, so the touch ends before the box comes back.
    Step();
    box->SetEnabled(true);
    Step();
    EXPECT_EQ(resting.probe->enters, 2);
}

TEST_F(PhysicsTest, LayerMatrixAndBodyTypesDecideWhichTriggersForm) {
    const int bullets = Layers::Register("PhysBullet");
    const int enemies = Layers::Register("PhysEnemy");
    Physics2D::IgnoreLayerCollision(bullets, enemies);
    // Set with bullets first and read with enemies first, because the rule applies to the pair in
    // either order.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(enemies, bullets));
    EXPECT_FALSE(Physics2D::GetLayerCollisionMask(bullets).Contains(enemies));

    GameObject* enemy = MakeEnemy({1, 0}, enemies);
    // Both bullets lie within the enemy's height of -0.5 to 0.5, so the layer alone makes their
    // results differ.
    Shot ignored = MakeBullet({1, 0.3f}, {0, 0}, bullets);
    Shot seen = MakeBullet({1, -0.3f}, {0, 0}, 0);
    // Sensor contacts need a dynamic body: a kinematic trigger on a kinematic enemy is never told.
    GameObject* still = GameObject::Create("still");
    still->transform().localPosition = {1, 0, 0};
    Body(still, RigidbodyType2D::Kinematic);
    auto* c = still->AddComponent<CircleCollider2D>();
    // With this radius the circle stays within 0.1 of y = 0, clear of both bullets, whose circles
    // begin at 0.2. The single enter of the seen bullet is therefore the enemy.
    c->radius = 0.1f;
    c->isTrigger = true;
    auto* stillProbe = still->AddComponent<TriggerProbe>();
    Step(2);
    EXPECT_EQ(ignored.probe->enters, 0);
    EXPECT_EQ(seen.probe->enters, 1);
    EXPECT_EQ(stillProbe->enters, 0);
    EXPECT_EQ(enemy->GetComponent<TriggerProbe>()->enters, 1);

    Physics2D::IgnoreLayerCollision(bullets, enemies, false);
    // Nothing has moved, so lifting the rule must by itself make the pair be considered again.
    Step(2);
    EXPECT_EQ(ignored.probe->enters, 1) << "allowed again, the overlap becomes a touch";
}

TEST_F(PhysicsTest, TwoTriggersMeetOnceAndAStaticTriggerSeesAPassingBody) {
    Shot a = MakeBullet({0, 0}, {0, 0});
    // The centres are 0.15 apart and the radii add up to 0.2, so the two overlap from the start.
    Shot b = MakeBullet({0.15f, 0}, {0, 0});
    GameObject* zone = Box("zone", {3, 0}, {1, 1});  // no rigidbody: static
    zone->GetComponent<BoxCollider2D>()->isTrigger = true;
    auto* zoneProbe = zone->AddComponent<TriggerProbe>();
    Step(3);
    EXPECT_EQ(a.probe->enters, 1);
    EXPECT_EQ(b.probe->enters, 1);
    EXPECT_EQ(zoneProbe->enters, 0);
    b.body->SetVelocity({10, 0});
    // Fifteen steps of 0.2 take the bullet from 0.15 to 3.15, inside the zone that spans 2.5 to
    // 3.5. Its second enter is the zone.
    Step(15);
    EXPECT_EQ(zoneProbe->enters, 1);
    EXPECT_EQ(b.probe->enters, 2);
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndCollidersFollowTheirBody) {
    // Collider on a child of the body: it moves with the parent.
    GameObject* enemy = GameObject::Create("enemy");
    Body(enemy, RigidbodyType2D::Kinematic);
    GameObject* hitbox = GameObject::Create("hitbox", enemy);
    hitbox->transform().localPosition = {0, 0.5f, 0};
    hitbox->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    Shot shot = MakeBullet({3, 0.5f}, {0, 0});

    Step();
    EXPECT_EQ(shot.probe->enters, 0);
    ASSERT_EQ(hitbox->GetComponent<BoxCollider2D>()->attachedRigidbody(), enemy->GetComponent<Rigidbody2D>());
    enemy->transform().localPosition = {3, 0, 0};  // walked there by game code
    Step();
    EXPECT_EQ(shot.probe->enters, 1);
    // The hitbox's left face is at 3 - 0.25 = 2.75, ahead of the bullet's edge at 2.9. The hit
    // names the parent's body although the collider sits on the child.
    auto hit = Physics2D::Raycast({0, 0.5f}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.75f, 1e-3f);
    EXPECT_EQ(hit->rigidbody.Get(), enemy->GetComponent<Rigidbody2D>());
}

// A collider belongs to the nearest enabled body, looking at its own object first and then at the
// parent. Each change below is followed by a step before the answer is read.
TEST_F(PhysicsTest, ColliderFindsItsBodyAgainWhenTheHierarchyOrItsBodiesChange) {
    GameObject* hitbox = Box("hitbox", {0, 0}, {0.5f, 0.5f});
    auto* box = hitbox->GetComponent<BoxCollider2D>();
    GameObject* holder = GameObject::Create("holder");
    Step();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Rigidbody2D* outer = Body(holder, RigidbodyType2D::Kinematic);
    hitbox->transform().SetParent(&holder->transform());
    Step();
    EXPECT_EQ(box->attachedRigidbody(), outer) << "moved under a body";
    Rigidbody2D* own = Body(hitbox, RigidbodyType2D::Kinematic);
    Step();
    EXPECT_EQ(box->attachedRigidbody(), own) << "a nearer body added";
    own->SetEnabled(false);
    Step();
    EXPECT_EQ(box->attachedRigidbody(), outer) << "the nearer body disabled";
    // The collider's own body is still disabled, so with the outer one gone no candidate is left
    // and the answer must be null, not a stale pointer.
    Destroy(outer);
    Step();
    EXPECT_EQ(box->attachedRigidbody(), nullptr) << "the outer body destroyed";
    own->SetEnabled(true);
    hitbox->transform().SetParent(nullptr);
    Step();
    EXPECT_EQ(box->attachedRigidbody(), own) << "its own body again, out of the hierarchy";
}

TEST_F(PhysicsTest, ObjectsKeptAcrossSceneLoadsKeepTheirBodies) {
    SceneManager::Register("PhysA", [] { MakeEnemy({5, 0}); });
    SceneManager::Register("PhysB", [] {});
    GameObject* kept = Box("kept", {2, 0}, {1, 1});
    DontDestroyOnLoad(kept);
    SceneManager::LoadSceneImmediate("PhysA");
    // The second scene is empty, so loading it removes the enemy made by the first and leaves only
    // the kept box.
    SceneManager::LoadSceneImmediate("PhysB");
    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), kept);
    // The ray starts beyond the kept box, which ends at 2.5, so only a leftover enemy at x = 5
    // could be hit.
    EXPECT_FALSE(Physics2D::Raycast({3, 0}, {1, 0}, 10)) << "the old scene's enemy is gone";
}
