/*
 * Checks that a posed skeleton can be turned into loose physics parts, and that the viewer scene
 * steps through a skeleton's animations. Both tests run the engine frame by frame and then read
 * the resulting game objects. The ragdoll test compares the centre of the body sprite before and
 * after the fall, so the pose has to be applied before Ragdoll() is called.
 */
#include "SkeletonTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "engine/skeleton/SkeletonViewer.h"

namespace {
struct Toucher : Behaviour {
    int enters = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
};

/// Centre of the part's sprite in the world.
Vec3 BoxCentre(GameObject* part) {
    const Vec2 c = part->GetComponent<SpriteRenderer>()->LocalCenter();
    return part->transform().TransformPoint({c.x, c.y, 0});
}
}  // namespace

class SkeletonRagdollTest : public SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        PhysicsModule::Install();
        // The physics settings are static, so values left by another test would change how the
        // parts fall.
        Physics2D::ResetSettings();
    }
};

TEST_F(SkeletonRagdollTest, PartsBecomeBodiesWithTheirBoxesAndLandOnTheFloor) {
    SkeletonAnimation* s = Walker();
    s->SetAnimation(0, "stand", true);
    Frames(2);
    GameObject* body = s->FindSlotObject("body");
    GameObject* arm = s->FindSlotObject("arm");
    const Vec3 bodyBefore = BoxCentre(body);

    s->Ragdoll();
    ASSERT_TRUE(s->isRagdoll());
    EXPECT_EQ(s->CurrentName(), "") << "animations stop";
    ASSERT_NE(body->GetComponent<Rigidbody2D>(), nullptr);
    ASSERT_NE(arm->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(s->FindSlotObject("flag")->GetComponent<Rigidbody2D>(), nullptr) << "an empty slot stays put";
    // The "box" sprite is 0.2 square with its pivot at the bottom.
    EXPECT_EQ(body->GetComponent<BoxCollider2D>()->size, (Vec2{0.2f, 0.2f}));
    // With the pivot on the bottom edge, the centre of a 0.2 high box lies 0.2 / 2 = 0.1 above it.
    EXPECT_NEAR(body->GetComponent<BoxCollider2D>()->offset.y, 0.1f, 1e-5f);

    Frames(150);  // 2.5 s: up, apart, down, at rest
    const Vec3 bodyAfter = BoxCentre(body);
    EXPECT_LT(bodyAfter.y, bodyBefore.y);
    EXPECT_GT(bodyAfter.y, 0.15f) << "resting on the floor at the feet, not fallen through";
    EXPECT_LT(bodyAfter.y, 0.35f);
    EXPECT_NE(BoxCentre(arm).x, bodyAfter.x);

    // The parts are scenery: no query meets them and nothing triggers on them.
    EXPECT_FALSE(Physics2D::Raycast({-20, bodyAfter.y}, {1, 0}, 40));
    EXPECT_FALSE(Physics2D::OverlapPoint(bodyAfter.xy()));
    GameObject* bullet = GameObject::Create("bullet");
    bullet->transform().localPosition = bodyAfter;
    // Without gravity the bullet stays where it was put, at the centre of the body's box, so it
    // would overlap the part if parts could trigger anything.
    bullet->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    bullet->AddComponent<CircleCollider2D>()->isTrigger = true;
    auto* toucher = bullet->AddComponent<Toucher>();
    Frames(5);
    EXPECT_EQ(toucher->enters, 0);

    s->color.a = 0.3f;  // the death fade still works
    // The tint reaches the sprites during an update, so a frame has to run before the colour is
    // read.
    Frames(1);
    EXPECT_NEAR(body->GetComponent<SpriteRenderer>()->color.a, 0.3f, 1e-4f);
}

TEST_F(SkeletonRagdollTest, TheViewerPlaysEachAnimationInTurnAndFlashesEvents) {
    std::string error;
    EXPECT_TRUE(SkeletonViewer::Check("walker", "", error));
    EXPECT_FALSE(SkeletonViewer::Check("walker", "fly", error));
    EXPECT_NE(error.find("\"fly\""), std::string::npos);
    EXPECT_FALSE(SkeletonViewer::Check("nobody", "", error));
    EXPECT_NE(error.find("\"nobody\""), std::string::npos);

    SkeletonViewer::RegisterScene("walker");
    SceneManager::LoadSceneImmediate(SkeletonViewer::kSceneName);
    Frames(1, kStep);
    GameObject* caption = GameObject::Find("Caption");
    GameObject* events = GameObject::Find("Event");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(caption->GetComponent<TextMesh>()->text, "walker - attack");
    Frames(3, kStep);  // "attack" fires at 0.375
    EXPECT_EQ(events->GetComponent<TextMesh>()->text, "event \"attack\"");
    // 1 + 3 + 5 frames of 0.125 s make 1.125 s, past the 1 s length of "attack".
    Frames(5, kStep);  // past its end: the next one
    EXPECT_EQ(caption->GetComponent<TextMesh>()->text, "walker - eased");

    SkeletonViewer::RegisterScene("walker", "run");
    SceneManager::LoadSceneImmediate(SkeletonViewer::kSceneName);
    // 12 frames are 1.5 s, or three loops of the 0.5 s "run"; a viewer without a named animation
    // would have moved on after the first.
    Frames(12, kStep);
    EXPECT_EQ(GameObject::Find("Caption")->GetComponent<TextMesh>()->text, "walker - run")
        << "a named one keeps looping";
}
