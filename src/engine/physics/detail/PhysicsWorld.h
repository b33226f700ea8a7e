#pragma once
// The physics world: a FrameSystem owning one Box2D world. Only the physics module's .cpp
// files include this header (it pulls in Box2D).
//
// Solid colliders are Box2D fixtures. Trigger colliders are not: Box2D would keep a contact for
// every pair of fat bounding boxes and re-test it each step, which a crowd of enemies under a
// volley of projectiles makes the dominant cost. Instead, after each step every trigger is
// tested against the shapes that overlap its tight box, with Box2D's own overlap test. As with
// Box2D sensors, a pair is only reported when one body is dynamic.
//
// Queries and the trigger pass search one bounding-box tree per layer, so an enemy's attack ray
// (which ignores the enemy layer) never walks through the crowd of enemies around it.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

/// Box2D side of a collider.
struct ColliderState {
    Collider2D* owner = nullptr;
    uint64_t serial = 0;
    bool registered = false;
    b2Body* body = nullptr;            // the body the shape rides on
    b2Body* ownBody = nullptr;         // static body of a collider without a rigidbody
    Rigidbody2D* boundBody = nullptr;  // the rigidbody whose body holds the shape
    uint64_t boundAt = 0;              // binding version boundBody was looked up at (0: never)
    bool built = false;                // shape made for the current geometry
    b2Fixture* fixture = nullptr;      // solid colliders
    int32 proxyId = -1;                // id in the query tree of `proxyLayer` (none for ragdolls)
    int proxyLayer = -1;
    b2PolygonShape poly;  // trigger shape, in body space
    b2CircleShape circle;
    bool circleShape = false;
    b2AABB aabb;  // tight box as of the last refresh
    // The body pose `aabb` was computed at, and whether the last query-tree move kept the box
    // where it was: the next refresh of an unmoved collider is then a no-op and is skipped.
    b2Transform boxPose;
    bool boxKnown = false;
    bool boxStill = false;
    Vec2 ownLastPos{};
    float ownLastAngle = 0;
    // The geometry the shape was built from, to notice changes.
    ColliderShape shape;
    Vec2 offset{};
    float frame[6] = {};  // collider local space -> body space (2x2 + translation)
    bool trigger = false;
    float friction = 0, bounciness = 0;
    int layer = 0;
    int ragdollGroup = 0;
    bool ragdollFloor = false;

    const b2Shape* Shape() const {
        if (fixture) return fixture->GetShape();
        return circleShape ? static_cast<const b2Shape*>(&circle) : &poly;
    }
    const b2Transform& Transform() const { return body->GetTransform(); }
    const b2AABB& Box() const { return aabb; }
};

/// Box2D side of a rigidbody.
struct BodyState {
    Rigidbody2D* owner = nullptr;
    b2Body* body = nullptr;
    Vec2 lastPos{};
    float lastAngle = 0;  // degrees
    bool massDirty = true;
};

/// Global physics settings (they outlive worlds).
struct PhysicsSettings {
    uint32_t matrix[32];
    Vec2 gravity{0, -9.81f};
    bool hitTriggers = true;
    PhysicsSettings() { Reset(); }
    void Reset() {
        for (auto& m : matrix) m = 0xFFFFFFFFu;
        gravity = {0, -9.81f};
        hitTriggers = true;
    }
    bool Collide(int a, int b) const { return (matrix[a & 31] >> (b & 31)) & 1u; }
    static PhysicsSettings& Get();
};

class PhysicsWorld final : public FrameSystem, private b2ContactFilter {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The installed world, installing it on first use.
    static PhysicsWorld& Instance();
    /// The installed world or nullptr.
    static PhysicsWorld* Find();

    void FixedStep(float dt) override;
    void OnSceneCleared() override;

    // Component hooks.
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void ApplyMass(BodyState& s);
    void Refilter();
    void MarkDirty() { dirty_ = true; }

    /// Brings Box2D up to date with the scene if anything may have changed (queries call this).
    void EnsureSynced();

    /// Every collider on the given layers whose box overlaps `box`.
    template <typename Fn>
    void Query(const b2AABB& box, uint32_t layers, Fn fn) const;
    /// Ray cast over the colliders on the given layers. `fn(state, input)` returns a fraction to
    /// clip the ray to, or a negative value to go on unchanged.
    template <typename Fn>
    void RayCast(const b2RayCastInput& input, uint32_t layers, Fn fn) const;

private:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    void NewWorld();
    void Sync();
    void SyncCollider(ColliderState& s);
    void BuildShape(ColliderState& s, Rigidbody2D* rb);
    void DetachCollider(ColliderState& s);
    void RefreshBoxes();
    void AddProxy(ColliderState& s);
    void RemoveProxy(ColliderState& s);
    void DetectTriggers();
    void WriteBack();
    void Deliver();
    void ForgetPairsOf(uint64_t serial);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2DynamicTree> layerTrees_[32];
    std::vector<ColliderState*> colliders_;
    std::vector<ColliderState*> triggers_;
    std::vector<BodyState*> bodies_;
    // Trigger pairs (collider serials) touching, with the step they were last seen touching.
    std::unordered_map<uint64_t, uint64_t> touching_;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> pending_;
    uint64_t nextSerial_ = 1;
    uint64_t step_ = 0;
    uint64_t syncedFrame_ = ~0ull;
    bool dirty_ = true;
};

template <typename Fn>
void PhysicsWorld::Query(const b2AABB& box, uint32_t layers, Fn fn) const {
    struct Callback {
        const b2DynamicTree* tree;
        const b2AABB* box;
        Fn* fn;
        bool QueryCallback(int32 id) {
            const auto* s = static_cast<const ColliderState*>(tree->GetUserData(id));
            if (b2TestOverlap(s->aabb, *box)) (*fn)(*s);
            return true;
        }
    };
    for (int layer = 0; layer < 32; ++layer) {
        const b2DynamicTree* tree = layerTrees_[layer].get();
        if (!tree || !((layers >> layer) & 1u)) continue;
        Callback cb{tree, &box, &fn};
        tree->Query(&cb, box);
    }
}

template <typename Fn>
void PhysicsWorld::RayCast(const b2RayCastInput& input, uint32_t layers, Fn fn) const {
    struct Callback {
        const b2DynamicTree* tree;
        Fn* fn;
        float* clip;
        float RayCastCallback(const b2RayCastInput& in, int32 id) {
            const float f = (*fn)(*static_cast<const ColliderState*>(tree->GetUserData(id)), in);
            if (f >= 0 && f < *clip) *clip = f;
            return f;
        }
    };
    float clip = input.maxFraction;
    for (int layer = 0; layer < 32; ++layer) {
        const b2DynamicTree* tree = layerTrees_[layer].get();
        if (!tree || !((layers >> layer) & 1u)) continue;
        b2RayCastInput in = input;
        in.maxFraction = clip;  // what an earlier layer hit already bounds this one
        Callback cb{tree, &fn, &clip};
        tree->RayCast(&cb, in);
    }
}
