/*
 * Checks ray, box-sweep and point queries against small scenes whose distances can be worked out
 * by hand. A test builds its objects, queries them, and often changes a layer mask, an enabled
 * flag or a transform before it queries again. Where a transform has been changed after a query, a
 * frame is run first, because the new place is picked up by the next frame's first query.
 */
#include <cmath>

#include "PhysicsTestSupport.h"

namespace {
// The tests call this again when they build masks, so registering the same name twice has to give
// the same layer number.
int LayerA() {
    return Layers::Register("QueryA");
}
int LayerB() {
    return Layers::Register("QueryB");
}
}  // namespace

using PhysicsQueryTest = PhysicsTest;

TEST_F(PhysicsQueryTest, RaycastReturnsNearestHitAndHonoursMask) {
    // Made far to near, so "first found" and "nearest" differ.
    GameObject* far = Box("far", {6, 0}, {1, 1}, LayerA());
    GameObject* mid = Box("mid", {4, 0}, {1, 1}, LayerB());
    GameObject* near = Box("near", {2, 0}, {1, 1}, LayerA());

    // The near box spans x 1.5 to 2.5, so the ray enters at 1.5 and the fraction is 1.5 / 20 =
    // 0.075. The normal points back against the ray, hence -1.
    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), near);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit->fraction, 1.5f / 20, 1e-5f);

    LayerMask onlyB{1u << LayerB()};
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 20, onlyB);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), mid);

    // From x = 3 the near box lies behind the ray and mid, whose face is at 3.5, is masked out,
    // which leaves far.
    LayerMask allButB{~(1u << LayerB())};
    hit = Physics2D::Raycast({3, 0}, {1, 0}, 20, allButB);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), far);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f)) << "the ray is too short";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 20)) << "nothing behind";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 20)) << "no direction";
}

TEST_F(PhysicsQueryTest, RaycastStartingInsideAColliderHitsItAtDistanceZero) {
    GameObject* castle = Box("castle", {0, 0}, {2, 2});
    Box("beyond", {5, 0}, {1, 1});
    // The origin at x = 0.5 lies within the castle, which spans -1 to 1, so the hit counts at once
    // and not at the box's far face.
    auto hit = Physics2D::Raycast({0.5f, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), castle);
    EXPECT_EQ(hit->distance, 0.0f);
}

TEST_F(PhysicsQueryTest, DisabledOrInactiveCollidersAreNotHit) {
    GameObject* a = Box("a", {2, 0}, {1, 1});
    GameObject* b = Box("b", {4, 0}, {1, 1});
    a->GetComponent<BoxCollider2D>()->SetEnabled(false);
    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), b);

    // The first box is still disabled here, so neither of the two may answer any of the three
    // kinds of query.
    b->SetActive(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
    EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {0.1f, 5}, 0, {1, 0}, 10));
    EXPECT_FALSE(Physics2D::OverlapPoint({2, 0}));

    // Enabling is enough for the box to be found again, without a frame in between.
    a->GetComponent<BoxCollider2D>()->SetEnabled(true);
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), a);
}

TEST_F(PhysicsQueryTest, BoxCastReturnsNearestAlongTheSweepAndHonoursMask) {
    // The crossbow's search: a box 0.1 wide and 5 high swept along +x.
    GameObject* high = Box("high", {5, 2}, {1, 1}, LayerA());  // inside the band, farther
    GameObject* low = Box("low", {3, -2}, {1, 1}, LayerB());   // inside the band, nearer
    Box("outside", {1, 4}, {1, 1}, LayerA());                  // above the band
    GameObject* ball = Circle("ball", {4, 0}, 0.5f, LayerA());

    // The band reaches from y -2.5 to 2.5 and its leading edge starts at x = 0.05. The face of low
    // is at 2.5, so the sweep travels 2.5 - 0.05 = 2.45.
    auto hit = Physics2D::BoxCast({0, 0}, {0.1f, 5}, 0, {1, 0}, 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), low);
    EXPECT_NEAR(hit->distance, 2.45f, 0.003f);
    EXPECT_NEAR(hit->point.x, 2.5f, 0.003f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);

    // Low is masked out now. The ball's leftmost point is 4 - 0.5 = 3.5, which gives 3.45 and
    // beats high at 4.5 - 0.05 = 4.45.
    hit = Physics2D::BoxCast({0, 0}, {0.1f, 5}, 0, {1, 0}, 8, LayerMask{1u << LayerA()});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), ball);
    EXPECT_NEAR(hit->distance, 3.45f, 0.003f);

    ball->SetActive(false);
    hit = Physics2D::BoxCast({0, 0}, {0.1f, 5}, 0, {1, 0}, 8, LayerMask{1u << LayerA()});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), high);

    EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {0.1f, 5}, 0, {1, 0}, 2.4f)) << "stops short of everything";
    // Turned by 90 degrees the box is flat and passes under "high" and over "low".
    EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {0.1f, 5}, 90, {1, 0}, 8, LayerMask{1u << LayerA()}));
}

TEST_F(PhysicsQueryTest, BoxCastCountsWhatTheBoxOverlapsAtTheStart) {
    GameObject* touching = Box("touching", {0.5f, 0}, {1, 1});
    Box("ahead", {3, 0}, {1, 1});
    // The cast box covers x -0.1 to 0.1 and touching covers 0 to 1, so they overlap before any
    // movement and the distance is 0.
    auto hit = Physics2D::BoxCast({0, 0}, {0.2f, 1}, 0, {1, 0}, 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), touching);
    EXPECT_EQ(hit->distance, 0.0f);
}

TEST_F(PhysicsQueryTest, OverlapPointPrefersTheColliderNearestTheCamera) {
    GameObject* back = Box("Arena", {0, 0}, {10, 6});
    back->transform().localPosition.z = 5;
    GameObject* front = Box("button", {1, 1}, {1, 1}, LayerA());
    // The lower z is the nearer one: -2 wins over 5, although both boxes cover the point.
    front->transform().localPosition.z = -2;

    auto hit = Physics2D::OverlapPoint({1, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), front);
    EXPECT_EQ(Physics2D::OverlapPointAll({1, 1}).size(), 2u);

    // Box puts objects on layer 0 unless told otherwise, so the Default mask keeps the big box and
    // drops the button.
    hit = Physics2D::OverlapPoint({1, 1}, LayerMask::GetMask({"Default"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), back);
    EXPECT_FALSE(Physics2D::OverlapPoint({20, 0}));
}

TEST_F(PhysicsQueryTest, QueriesFollowObjectsMovedByGameCodeAndSeeRotationAndScale) {
    GameObject* g = Box("enemy", {2, 0}, {1, 1});
    // Hitting the box at its old place first makes the later miss prove that the move was noticed.
    ASSERT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
    Frames(1);
    g->transform().localPosition = {2, 3, 0};
    Frames(1);  // the next frame's first query sees the move
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
    EXPECT_TRUE(Physics2D::Raycast({0, 3}, {1, 0}, 10));

    // A box 1 × 0.2 turned upright blocks a horizontal ray 0.4 above its centre; scale 2 doubles it.
    g->transform().localPosition = {2, 0, 0};
    // After the 90 degree turn the box is 1 wide and 0.2 high, covering x 1.5 to 2.5 and y -0.1 to
    // 0.1. The ray at 0.4 passes above it and the one at 0.05 hits at 1.5.
    g->GetComponent<BoxCollider2D>()->size = {0.2f, 1};
    g->transform().localEulerAngles.z = 90;
    Frames(1);
    EXPECT_FALSE(Physics2D::Raycast({0, 0.4f}, {1, 0}, 10));
    auto hit = Physics2D::Raycast({0, 0.05f}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
    // Doubled, the box covers x 1 to 3 and y -0.2 to 0.2, so a ray at 0.15, too high before, now
    // hits at distance 1.
    g->transform().localScale = {2, 2, 1};
    Frames(1);
    hit = Physics2D::Raycast({0, 0.15f}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 1.0f, 1e-3f);
}

TEST_F(PhysicsQueryTest, TriggersAreHitUnlessSwitchedOffAndDestroyedObjectsLeave) {
    GameObject* t = Box("trigger", {2, 0}, {1, 1});
    t->GetComponent<BoxCollider2D>()->isTrigger = true;
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
    Physics2D::SetQueriesHitTriggers(false);
    Frames(1);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
    // Triggers must be hittable again from here on, or the miss after Destroy would prove nothing.
    Physics2D::SetQueriesHitTriggers(true);

    Destroy(t);
    Frames(1);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
}
