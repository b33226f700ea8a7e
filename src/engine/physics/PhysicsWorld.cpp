/*
 * Mirrors game objects into a Box2D world and carries the results back. Components register their
 * state here, and Box2D fixtures, bodies for lone colliders and query boxes are created or updated
 * later by Sync, which runs when the dirty flag is set, at a frame's first query, or before a
 * step. A fixed step runs in a strict order: read moved transforms, simulate, refresh boxes, find
 * trigger overlaps, write poses back, then call game code. Solid colliders become Box2D fixtures,
 * while triggers stay outside the simulation and are tested against per-layer box trees. Body and
 * collider states are shared by raw pointer, so they must stay at one address while registered.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/EngineAccess.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/time/Time.h"

namespace {

// Not an owner: the engine's system list holds the world, and the constructor and destructor keep
// this pointer in step with it.
PhysicsWorld* gInstance = nullptr;

// Solver passes per step; more passes give stiffer stacks and less overlap, at a higher cost.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D welds polygon points closer than half a linear slop; keep shapes above that.
constexpr float kMinHalfExtent = 0.005f;
// Smaller differences between two poses count as rounding, not as a move, so they neither teleport
// a body nor rewrite a transform. The angle limit below is in degrees.
constexpr float kPosEpsilon = 1e-5f;
constexpr float kAngleEpsilon = 1e-4f;

// Builds one key for a pair in either order, the smaller serial in the high half: 7 and 3 give 3
// << 32 | 7, just as 3 and 7 do. Serials must fit in 32 bits for keys to stay distinct.
uint64_t PairKey(uint64_t a, uint64_t b) {
    if (a > b) std::swap(a, b);
    return (a << 32) | (b & 0xFFFFFFFFu);
}

bool Moved(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) > kPosEpsilon || std::fabs(a.y - b.y) > kPosEpsilon;
}

// The pointer is the one BuildShape stores in the fixture definition; a fixture made without it
// gives null.
const ColliderState* StateOf(b2Fixture* f) {
    return reinterpret_cast<const ColliderState*>(f->GetUserData().pointer);
}

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

/// The nearest enabled rigidbody on the collider's object or a parent.
Rigidbody2D* FindBody(const Collider2D& c) {
    // The walk starts at the collider's own object, so the nearest body wins. A disabled rigidbody
    // has no b2Body and is passed over, as is one being destroyed, which lets a parent's body take
    // the collider instead.
    for (const Transform* t = &c.gameObject().transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject().components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (rb && rb->state() && rb->state()->body && !EngineAccess::IsDestroying(*rb)) return rb;
        }
    }
    return nullptr;
}

/// The colliders at and below `g` look for their rigidbody again at the next sync.
void ForgetBindingsUnder(GameObject& g) {
    for (const auto& comp : g.components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get())) c->state()->boundAt = 0;
    for (Transform* child : EngineAccess::Children(g.transform())) ForgetBindingsUnder(child->gameObject());
}

/// Reads an object's 2D pose: position x, y and rotation about z in degrees.
void ReadPose(const Transform& t, Vec2& pos, float& angle) {
    pos = t.position().xy();
    angle = t.eulerAngles().z;
}

// Records the pose it reads in the state, so the next Sync sees no move and does not teleport the
// new body. Velocity is left at zero; mass is set separately by ApplyMass.
b2Body* MakeBody(b2World& world, const Rigidbody2D& rb, BodyState& s) {
    b2BodyDef def;
    def.type = ToBox2D(rb.bodyType());
    ReadPose(rb.transform(), s.lastPos, s.lastAngle);
    def.position.Set(s.lastPos.x, s.lastPos.y);
    def.angle = s.lastAngle * Mathf::Deg2Rad;
    def.gravityScale = rb.gravityScale();
    def.linearDamping = rb.linearDrag();
    def.angularDamping = rb.angularDrag();
    def.fixedRotation = rb.freezeRotation();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    return world.CreateBody(&def);
}

/// May these two colliders touch at all (before looking at their shapes)?
bool PairAllowed(const ColliderState& a, const ColliderState& b) {
    // Colliders carried by one body are parts of one rigid thing and never touch. Both states need
    // a body here, so they must have been synced.
    if (a.body == b.body) return false;
    if (a.ragdollGroup || b.ragdollGroup)
        return a.ragdollGroup == b.ragdollGroup && a.ragdollFloor != b.ragdollFloor;
    // As with Box2D's sensors: one of the two must be dynamic.
    if (a.body->GetType() != b2_dynamicBody && b.body->GetType() != b2_dynamicBody) return false;
    return PhysicsSettings::Get().Collide(a.layer, b.layer);
}

}  // namespace

PhysicsSettings& PhysicsSettings::Get() {
    static PhysicsSettings s;
    return s;
}

PhysicsWorld::PhysicsWorld() {
    // Set first, so that Instance can return the pointer as soon as construction through AddSystem
    // is done.
    gInstance = this;
    NewWorld();
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (program exit) must not reach into it.
    for (ColliderState* s : colliders_) {
        s->fixture = nullptr;
        s->ownBody = nullptr;
        s->body = nullptr;
        s->boundBody = nullptr;
        s->proxyId = -1;
        s->built = false;
        s->registered = false;
    }
    for (BodyState* b : bodies_) b->body = nullptr;
    if (gInstance == this) gInstance = nullptr;
}

PhysicsWorld& PhysicsWorld::Instance() {
    if (!gInstance) Engine::AddSystem(std::make_unique<PhysicsWorld>());
    return *gInstance;
}

PhysicsWorld* PhysicsWorld::Find() {
    return gInstance;
}

// Replacing the b2World frees its bodies and fixtures, and resetting the trees makes old proxy ids
// meaningless. Collider and body states must therefore have dropped those pointers and ids
// beforehand. With the touching pairs cleared, an overlap that persists is reported as new.
void PhysicsWorld::NewWorld() {
    const Vec2 g = PhysicsSettings::Get().gravity;
    world_ = std::make_unique<b2World>(b2Vec2(g.x, g.y));
    // Nothing solid moves fast enough to need time-of-impact handling.
    world_->SetContinuousPhysics(false);
    world_->SetContactFilter(this);
    for (auto& tree : layerTrees_) tree.reset();
    triggers_.clear();
    touching_.clear();
    pending_.clear();
    dirty_ = true;
}

// Pointers are cleared first, then the world is replaced, then bodies are made again at once.
// Colliders wait for the next Sync, which needs the bodies to exist so that it can bind to them.
void PhysicsWorld::OnSceneCleared() {
    // Objects kept across the load keep their components: rebuild their Box2D side.
    for (ColliderState* s : colliders_) {
        s->fixture = nullptr;
        s->ownBody = nullptr;
        s->body = nullptr;
        s->boundBody = nullptr;
        s->proxyId = -1;
        s->built = false;
    }
    for (BodyState* b : bodies_) b->body = nullptr;
    ++EngineAccess::hierarchyVersion;
    NewWorld();
    for (BodyState* b : bodies_) {
        b->body = MakeBody(*world_, *b->owner, *b);
        b->massDirty = true;
    }
}

// ---- registration ----

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    BodyState& s = *rb.state();
    if (s.body) return;
    s.owner = &rb;
    s.body = MakeBody(*world_, rb, s);
    bodies_.push_back(&s);
    // No collider is bound yet, so this takes the branch without shapes; the mass is worked out
    // again once fixtures have been built on the body.
    ApplyMass(s);
    ForgetBindingsUnder(rb.gameObject());
    dirty_ = true;  // colliders move onto the new body at the next sync
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    BodyState& s = *rb.state();
    if (!s.body) return;
    // Collider states must let go before DestroyBody, which frees the body's fixtures along with
    // it. Their touching pairs are forgotten too, so an overlap that still exists after they bind
    // elsewhere triggers again.
    for (ColliderState* c : colliders_)
        if (c->boundBody == &rb) {
            RemoveProxy(*c);
            triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), c), triggers_.end());
            ForgetPairsOf(c->serial);
            c->fixture = nullptr;  // goes with the body
            c->built = false;
            c->body = nullptr;
            c->boundBody = nullptr;
        }
    world_->DestroyBody(s.body);
    s.body = nullptr;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &s), bodies_.end());
    dirty_ = true;  // its colliders become static or join a parent body
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    ColliderState& s = *c.state();
    if (s.registered) return;
    s.owner = &c;
    s.registered = true;
    // A new serial is given at each registration, so a collider that is disabled and enabled again
    // counts as the newest. The fixture itself is not made until the next Sync.
    s.serial = nextSerial_++;
    colliders_.push_back(&s);
    dirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    ColliderState& s = *c.state();
    if (!s.registered) return;
    DetachCollider(s);
    ForgetPairsOf(s.serial);
    s.registered = false;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &s), colliders_.end());
    dirty_ = true;
}

// Undoes the Box2D side but leaves the collider registered and its touching pairs intact, so
// moving to another body does not by itself repeat a trigger event. The fixture goes before its
// own static body, because destroying the body first would leave the fixture pointer dangling.
void PhysicsWorld::DetachCollider(ColliderState& s) {
    if (s.fixture) {
        s.fixture->GetBody()->DestroyFixture(s.fixture);
        if (s.boundBody && s.boundBody->state()) s.boundBody->state()->massDirty = true;
    }
    RemoveProxy(s);
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), &s), triggers_.end());
    if (s.ownBody) world_->DestroyBody(s.ownBody);
    s.fixture = nullptr;
    s.built = false;
    s.ownBody = nullptr;
    s.body = nullptr;
    s.boundBody = nullptr;
}

void PhysicsWorld::AddProxy(ColliderState& s) {
    if (s.ragdollGroup != 0) return;  // ragdoll parts are scenery: no query or trigger meets them
    // The mask keeps the index within 0 to 31, so layer 33 would land in tree 1. A tree is made
    // when its first collider arrives.
    auto& tree = layerTrees_[s.layer & 31];
    if (!tree) tree = std::make_unique<b2DynamicTree>();
    s.proxyLayer = s.layer & 31;
    s.proxyId = tree->CreateProxy(s.aabb, &s);
}

void PhysicsWorld::RemoveProxy(ColliderState& s) {
    // Uses the layer the proxy was filed under, not the current one: SyncCollider has already
    // stored the new layer by the time it calls this.
    if (s.proxyId >= 0 && layerTrees_[s.proxyLayer]) layerTrees_[s.proxyLayer]->DestroyProxy(s.proxyId);
    s.proxyId = -1;
    s.proxyLayer = -1;
}

void PhysicsWorld::ForgetPairsOf(uint64_t serial) {
    // The serial may sit in either half of the key, as PairKey orders the two by size.
    for (auto it = touching_.begin(); it != touching_.end();) {
        const uint64_t key = it->first;
        it = (key >> 32) == serial || (key & 0xFFFFFFFFu) == serial ? touching_.erase(it) : std::next(it);
    }
}

// Gives the body its set mass while keeping the centre and the spread of its shapes. Box2D's
// inertia is about the body origin, so it is moved to the centre of mass, scaled, and moved back.
// A 2 × 1 box at density 1 has mass 2 and central inertia 0.833; for a mass of 6 that becomes 2.5.
void PhysicsWorld::ApplyMass(BodyState& s) {
    s.massDirty = false;
    if (!s.body || s.body->GetType() != b2_dynamicBody) return;
    const Rigidbody2D& rb = *s.owner;
    s.body->SetFixedRotation(rb.freezeRotation());  // first: it resets the mass data itself
    s.body->ResetMassData();                        // centre and inertia from the shapes at density 1
    b2MassData md;
    s.body->GetMassData(&md);
    const float mass = rb.mass();
    const float c2 = b2Dot(md.center, md.center);
    if (md.mass > 0) {
        const float inertiaAtCentre = (md.I - md.mass * c2) * (mass / md.mass);
        md.I = inertiaAtCentre + mass * c2;
    } else {
        // Without any solid shape there is nothing to derive inertia from, so the body gets its
        // mass at the origin and does not turn under torque.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = mass;
    s.body->SetMassData(&md);
}

// Box2D keeps its verdict on an existing contact until the fixture is flagged; this makes it ask
// ShouldCollide again after the filter rules have changed.
void PhysicsWorld::Refilter() {
    for (ColliderState* s : colliders_)
        if (s->fixture) s->fixture->Refilter();
}

// ---- sync ----

void PhysicsWorld::EnsureSynced() {
    if (dirty_ || syncedFrame_ != Time::frameCount) Sync();
}

void PhysicsWorld::Sync() {
    // Bodies come first because SyncCollider measures child colliders against their lastPos and
    // lastAngle. Masses follow the shapes they depend on, and boxes come last, when poses and
    // shapes are settled.
    for (BodyState* b : bodies_) {
        Vec2 pos;
        float angle;
        ReadPose(b->owner->transform(), pos, angle);
        // Compares with what the transform read last time, not with the b2Body, so motion from the
        // simulation itself is not mistaken for a move by game code.
        if (!Moved(pos, b->lastPos) && std::fabs(angle - b->lastAngle) <= kAngleEpsilon) continue;
        b->body->SetTransform(b2Vec2(pos.x, pos.y), angle * Mathf::Deg2Rad);
        b->lastPos = pos;
        b->lastAngle = angle;
        // A teleported body must be simulated again, and so must the bodies resting on it.
        if (b->body->GetType() == b2_dynamicBody) b->body->SetAwake(true);
        for (b2ContactEdge* e = b->body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    }
    for (ColliderState* c : colliders_) SyncCollider(*c);
    for (BodyState* b : bodies_)
        if (b->massDirty) ApplyMass(*b);
    RefreshBoxes();
    dirty_ = false;
    syncedFrame_ = Time::frameCount;
}

void PhysicsWorld::SyncCollider(ColliderState& s) {
    Collider2D& c = *s.owner;
    // The search up the hierarchy is redone only after a parent, component or body changed.
    // Which rigidbody carries the collider changes only when a parent changes (the version), a
    // body goes (it unbinds its colliders), a body comes (AddBody resets the ones below it) or
    // the bound one is marked for destruction.
    const uint64_t version = EngineAccess::hierarchyVersion;
    const bool known = s.boundAt == version && s.body &&
                       (!s.boundBody || !EngineAccess::IsDestroying(*s.boundBody));
    Rigidbody2D* rb = known ? s.boundBody : FindBody(c);
    s.boundAt = version;
    // The carrier changed or there is none yet: everything is detached, which also clears built,
    // so the shape is made anew on the new body further down.
    if (rb != s.boundBody || !s.body) {
        DetachCollider(s);
        s.boundBody = rb;
        if (rb) {
            s.body = rb->state()->body;
        } else {
            // With no rigidbody above it, the collider gets a static body of its own at its
            // object's pose.
            b2BodyDef def;
            def.type = b2_staticBody;
            ReadPose(c.transform(), s.ownLastPos, s.ownLastAngle);
            def.position.Set(s.ownLastPos.x, s.ownLastPos.y);
            def.angle = s.ownLastAngle * Mathf::Deg2Rad;
            s.ownBody = world_->CreateBody(&def);
            s.body = s.ownBody;
        }
    } else if (s.ownBody) {
        Vec2 pos;
        float angle;
        ReadPose(c.transform(), pos, angle);
        if (Moved(pos, s.ownLastPos) || std::fabs(angle - s.ownLastAngle) > kAngleEpsilon) {
            s.ownBody->SetTransform(b2Vec2(pos.x, pos.y), angle * Mathf::Deg2Rad);
            s.ownLastPos = pos;
            s.ownLastAngle = angle;
        }
    }

    // Collider local space -> body space.
    float frame[6];
    const Transform& ct = c.transform();
    // The body already has this object's position and rotation, so only the scale is left. The six
    // numbers are the x axis, the y axis and the origin, two each.
    if (!rb || &rb->gameObject() == &c.gameObject()) {
        const Vec3 sc = ct.lossyScale();
        frame[0] = sc.x, frame[1] = 0, frame[2] = 0, frame[3] = sc.y, frame[4] = 0, frame[5] = 0;
    } else {
        const Matrix4x4 w = ct.localToWorldMatrix();
        const Vec2 bp = rb->state()->lastPos;
        const float ba = rb->state()->lastAngle * Mathf::Deg2Rad;
        const float cs = std::cos(ba), sn = std::sin(ba);
        // Inverse rotation of the body applied to the collider's world axes and origin.
        auto inv = [&](float x, float y) { return Vec2{cs * x + sn * y, -sn * x + cs * y}; };
        // Takes the x axis, y axis and translation from the column-major matrix. With a body at
        // (10, 0) turned by 90 degrees, a child at (10, 2) has its origin at (2, 0) in body space.
        const Vec2 ax = inv(w.m[0], w.m[1]), ay = inv(w.m[4], w.m[5]),
                   o = inv(w.m[12] - bp.x, w.m[13] - bp.y);
        frame[0] = ax.x, frame[1] = ax.y, frame[2] = ay.x, frame[3] = ay.y, frame[4] = o.x, frame[5] = o.y;
    }

    const ColliderShape shape = c.shape();
    // The comparison is exact, and any difference rebuilds the fixture. The layer is left out
    // because it affects just filtering and the choice of tree, which the cheaper branch below
    // handles.
    const bool same = s.built && shape.kind == s.shape.kind && shape.size == s.shape.size &&
                      shape.radius == s.shape.radius && c.offset == s.offset && c.isTrigger == s.trigger &&
                      c.friction == s.friction && c.bounciness == s.bounciness &&
                      std::equal(frame, frame + 6, s.frame);
    const int layer = c.gameObject().layer;
    if (!same) {
        s.shape = shape;
        s.offset = c.offset;
        s.trigger = c.isTrigger;
        s.friction = c.friction;
        s.bounciness = c.bounciness;
        s.layer = layer;
        std::copy(frame, frame + 6, s.frame);
        BuildShape(s, rb);
    } else if (s.layer != layer) {
        s.layer = layer;
        if (s.fixture) s.fixture->Refilter();
        RemoveProxy(s);
        AddProxy(s);
    }
}

void PhysicsWorld::BuildShape(ColliderState& s, Rigidbody2D* rb) {
    if (s.fixture) {
        s.fixture->GetBody()->DestroyFixture(s.fixture);
        s.fixture = nullptr;
    }
    const float* f = s.frame;
    const Vec2 axisX{f[0], f[1]}, axisY{f[2], f[3]};
    const float lx = axisX.Length(), ly = axisY.Length();
    // Sends the offset through the frame: with scale (2, 3), offset (1, 1) and no shift, the
    // centre is (2, 3).
    const b2Vec2 centre(f[0] * s.offset.x + f[2] * s.offset.y + f[4],
                        f[1] * s.offset.x + f[3] * s.offset.y + f[5]);
    s.circleShape = s.shape.kind == ColliderShape::Kind::Circle;
    if (s.circleShape) {
        s.circle.m_p = centre;
        // A circle cannot be stretched, so the larger scale counts: radius 0.5 at scale (2, 3)
        // becomes 1.5.
        s.circle.m_radius = std::max(kMinHalfExtent, std::fabs(s.shape.radius) * std::max(lx, ly));
    } else {
        const float hx = std::max(kMinHalfExtent, std::fabs(s.shape.size.x) * lx * 0.5f);
        const float hy = std::max(kMinHalfExtent, std::fabs(s.shape.size.y) * ly * 0.5f);
        // The lengths drop the sign of a mirrored scale, which is harmless for a box symmetric
        // about its centre. A zero x axis has no direction, so the angle falls back to 0 and the
        // half width to the minimum.
        s.poly.SetAsBox(hx, hy, centre, lx > 0 ? std::atan2(axisX.y, axisX.x) : 0.0f);
    }
    const b2Shape* shape = s.circleShape ? static_cast<const b2Shape*>(&s.circle) : &s.poly;

    // A rebuild may find the collider already listed, and a second entry would make DetectTriggers
    // handle it twice per step.
    const bool listed = std::find(triggers_.begin(), triggers_.end(), &s) != triggers_.end();
    if (s.trigger && !listed) triggers_.push_back(&s);
    if (!s.trigger && listed)
        triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), &s), triggers_.end());
    if (!s.trigger) {
        // Box2D clones the shape, so the copy in the state stays available for overlap tests and
        // boxes. Creating a fixture with density also resets the body's mass from its shapes,
        // hence the dirty mark that brings back the set mass.
        b2FixtureDef def;
        def.shape = shape;
        def.density = 1.0f;
        def.friction = s.friction;
        def.restitution = s.bounciness;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
        s.fixture = s.body->CreateFixture(&def);
        if (rb) rb->state()->massDirty = true;
    }
    s.built = true;
    shape->ComputeAABB(&s.aabb, s.body->GetTransform(), 0);
    s.boxPose = s.body->GetTransform();
    s.boxKnown = true;
    s.boxStill = true;  // a new proxy holds exactly this box
    RemoveProxy(s);
    AddProxy(s);
}

void PhysicsWorld::RefreshBoxes() {
    for (ColliderState* c : colliders_) {
        // An unbuilt collider may have no body, for instance after RemoveBody, so its pose must
        // not be read.
        if (!c->built) continue;
        const b2Transform& pose = c->body->GetTransform();
        // Same shape at the same pose: the same box. Moving a proxy to its own box a second time
        // in a row changes nothing in the tree, so only that case is skipped.
        const bool samePose = c->boxKnown && std::memcmp(&pose, &c->boxPose, sizeof pose) == 0;
        if (samePose && (c->proxyId < 0 || c->boxStill)) continue;
        b2AABB box;
        c->Shape()->ComputeAABB(&box, pose, 0);
        const bool still = std::memcmp(&box, &c->aabb, sizeof box) == 0;
        // The tree stretches its stored box along the displacement, here the shift between the old
        // and new box centres, so aabb may be overwritten only after this call.
        if (c->proxyId >= 0)
            layerTrees_[c->proxyLayer]->MoveProxy(c->proxyId, box, box.GetCenter() - c->aabb.GetCenter());
        c->aabb = box;
        c->boxPose = pose;
        c->boxKnown = true;
        c->boxStill = still;
    }
}

// ---- stepping ----

void PhysicsWorld::FixedStep(float dt) {
    // Syncs unconditionally: trigger callbacks of an earlier step in the same frame may have moved
    // objects, which EnsureSynced would not notice.
    Sync();
    const Vec2 g = PhysicsSettings::Get().gravity;
    world_->SetGravity(b2Vec2(g.x, g.y));
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    // The step has moved bodies, and DetectTriggers searches with these boxes. Write-back precedes
    // delivery so that callbacks read transforms as they are after the step.
    RefreshBoxes();
    DetectTriggers();
    WriteBack();
    Deliver();
}

// Stamps each overlapping pair with the step number. A pair is queued only when it is new, and one
// whose stamp is old is dropped: contact during steps 5 to 7 gives one event at step 5, removal at
// step 8, and a fresh event on a later return.
void PhysicsWorld::DetectTriggers() {
    ++step_;
    auto touch = [this](const ColliderState& a, const ColliderState& b) {
        if (!PairAllowed(a, b)) return;
        // The tree search compares boxes, which can overlap where the shapes do not, so the real
        // shapes decide.
        if (!b2TestOverlap(a.Shape(), 0, b.Shape(), 0, a.Transform(), b.Transform())) return;
        auto [it, isNew] = touching_.try_emplace(PairKey(a.serial, b.serial), step_);
        it->second = step_;
        if (isNew) pending_.emplace_back(Ref<Collider2D>(a.owner), Ref<Collider2D>(b.owner));
    };
    const PhysicsSettings& settings = PhysicsSettings::Get();
    for (const ColliderState* t : triggers_) {
        if (t->proxyId < 0) continue;
        // Only layers the trigger's layer collides with are searched. For two triggers with
        // serials 4 and 9, the pass for 9 skips 4 and the pass for 4 takes 9; solid colliders have
        // a fixture and are not skipped.
        Query(t->aabb, settings.matrix[t->layer & 31], [&](const ColliderState& other) {
            // A pair of triggers is met from both sides: take it from the one made first.
            if (&other == t || (!other.fixture && other.serial < t->serial)) return;
            touch(*t, other);
        });
    }
    // Pairs not seen touching in this step have parted.
    for (auto it = touching_.begin(); it != touching_.end();)
        it = it->second != step_ ? touching_.erase(it) : std::next(it);
}

void PhysicsWorld::WriteBack() {
    for (BodyState* b : bodies_) {
        const b2BodyType type = b->body->GetType();
        if (type == b2_staticBody || !b->body->IsAwake()) continue;
        // A kinematic body moves by its velocity alone, so with none the step left it in place.
        if (type == b2_kinematicBody && b->body->GetLinearVelocity().LengthSquared() == 0 &&
            b->body->GetAngularVelocity() == 0)
            continue;
        const b2Vec2 p = b->body->GetPosition();
        const float angle = b->body->GetAngle() * Mathf::Rad2Deg;
        Transform& t = b->owner->transform();
        // The simulation has no depth, so the object's own z is kept.
        if (Moved({p.x, p.y}, b->lastPos)) t.SetPosition({p.x, p.y, t.position().z});
        if (std::fabs(angle - b->lastAngle) > kAngleEpsilon) {
            Vec3 e = t.eulerAngles();
            e.z = angle;
            t.SetEulerAngles(e);
        }
        // Remember what the transform now reads, so only real moves by game code teleport.
        ReadPose(t, b->lastPos, b->lastAngle);
    }
}

// ---- contacts ----

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    // Box2D asks this before it creates a contact and again after Refilter. Body types need no
    // check as in PairAllowed, since Box2D itself requires one of the two to be dynamic.
    const ColliderState* a = StateOf(fa);
    const ColliderState* b = StateOf(fb);
    if (!a || !b) return false;
    if (a->ragdollGroup || b->ragdollGroup)
        return a->ragdollGroup == b->ragdollGroup && a->ragdollFloor != b->ragdollFloor;
    return PhysicsSettings::Get().Collide(a->layer, b->layer);
}

namespace {

// Behaviours are gathered as Refs before any is called, because a callback may destroy or add
// components and upset the list being walked. Each Ref is looked up again just before its call.
// When the collider sits on a child, the rigidbody's object hears the event too.
void DeliverTo(Collider2D& self, Collider2D& other) {
    std::vector<Ref<Behaviour>> targets;
    auto collect = [&](GameObject& g) {
        for (const auto& comp : g.components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) targets.emplace_back(b);
    };
    collect(self.gameObject());
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        collect(rb->gameObject());
    const Ref<Collider2D> otherRef(&other);
    for (const auto& ref : targets) {
        Behaviour* b = ref.Get();
        Collider2D* o = otherRef.Get();
        if (!b || !o || EngineAccess::IsDestroying(*b)) continue;
        // A component made this frame hears its Start before its first trigger.
        if (!EngineAccess::IsStarted(*b) && b->isActiveAndEnabled()) EngineAccess::CallStart(*b);
        EngineAccess::CallTriggerEnter(*b, *o);
    }
}

}  // namespace

void PhysicsWorld::Deliver() {
    if (pending_.empty()) return;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> events;
    // Taking the events out first keeps the loop valid if pending_ changes during a callback, as
    // NewWorld clears it.
    events.swap(pending_);
    for (const auto& [ra, rb] : events) {
        Collider2D* a = ra.Get();
        Collider2D* b = rb.Get();
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        DeliverTo(*a, *b);
        // The first delivery may have destroyed either collider, so both are looked up again
        // before the other side is told.
        a = ra.Get();
        b = rb.Get();
        if (a && b) DeliverTo(*b, *a);
    }
}

// ---- module ----

namespace PhysicsModule {
void Install() {
    PhysicsWorld::Instance();
}
bool Installed() {
    return PhysicsWorld::Find() != nullptr;
}
}  // namespace PhysicsModule

namespace PhysicsInternal {

int NewRagdollGroup() {
    // Counting starts at 1 because group 0 means that a collider is in no ragdoll.
    static int next = 0;
    return ++next;
}

void SetRagdollGroup(Collider2D& collider, int group, bool isFloor) {
    ColliderState* s = collider.state();
    s->ragdollGroup = group;
    s->ragdollFloor = isFloor;
    s->built = false;  // rebuilt at the next sync: filtered anew and out of the query trees
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->MarkDirty();
}

}  // namespace PhysicsInternal
