#pragma once
// The physics world: a FrameSystem owning one Box2D world. Only the physics module's .cpp
// files include this header (it pulls in Box2D).
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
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
    b2Fixture* fixture = nullptr;
    b2Body* ownBody = nullptr;          // static body of a collider without a rigidbody
    Rigidbody2D* boundBody = nullptr;   // the rigidbody whose body holds the fixture
    Vec2 ownLastPos{};
    float ownLastAngle = 0;
    // The geometry the fixture was built from, to notice changes.
    ColliderShape shape;
    Vec2 offset{};
    float frame[6] = {};  // collider local space -> body space (2x2 + translation)
    bool trigger = false;
    float friction = 0, bounciness = 0;
    int layer = 0;
    int ragdollGroup = 0;
    bool ragdollFloor = false;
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
    static PhysicsSettings& Get();
};

class PhysicsWorld final : public FrameSystem, private b2ContactListener, private b2ContactFilter {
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
    void MarkDirty() { dirty_ = true; }

    /// Brings Box2D up to date with the scene if anything may have changed (queries call this).
    void EnsureSynced();
    b2World& world() { return *world_; }
    const std::vector<ColliderState*>& colliders() const { return colliders_; }

private:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    void NewWorld();
    void Sync();
    void SyncCollider(ColliderState& s);
    void DetachCollider(ColliderState& s);
    void WriteBack();
    void Deliver();
    void ForgetPairsOf(uint64_t serial);

    std::unique_ptr<b2World> world_;
    std::vector<ColliderState*> colliders_;
    std::vector<BodyState*> bodies_;
    // Trigger pairs (collider serials) currently touching; pairs whose contact Box2D dropped
    // outside a step wait in `suspended_` for one step to see whether they form again.
    std::unordered_set<uint64_t> touching_;
    std::unordered_set<uint64_t> suspended_;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> pending_;
    uint64_t nextSerial_ = 1;
    uint64_t syncedFrame_ = ~0ull;
    bool dirty_ = true;
    bool inStep_ = false;
    bool ignoreEnds_ = false;
};
