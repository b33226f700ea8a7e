/*
 * Keeps a rigidbody's settings in the component and passes them on to its Box2D body while one
 * exists. The body lives from OnEnable to OnDisable; outside that span setters just store values,
 * which MakeBody, ApplyMass or OnEnable use when the next body is made. Angles are degrees on this
 * side and radians in Box2D, and changes that touch mass or rotation go through the world's
 * ApplyMass.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsWorld.h"

// The state is allocated once and stays put, since the world's lists and the body's user data
// point to it.
Rigidbody2D::Rigidbody2D() : state_(std::make_unique<BodyState>()) {}

// Defined here because the header only declares BodyState, and unique_ptr needs the full type to
// delete it.
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.AddBody(*this);
    // Valid only after AddBody, which creates the body.
    b2Body* body = state_->body;
    body->SetLinearVelocity(b2Vec2(pendingVelocity_.x, pendingVelocity_.y));
    body->SetAngularVelocity(pendingAngularVelocity_ * Mathf::Deg2Rad);
}

void Rigidbody2D::OnDisable() {
    // Uses Find, not Instance, so that disabling at shutdown does not create a new world. The
    // velocities must be read before RemoveBody, while there is still a body to ask.
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world || !state_->body) return;
    // Keep the motion for a later re-enable.
    pendingVelocity_ = velocity();
    pendingAngularVelocity_ = angularVelocity();
    world->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (b2Body* body = state_->body) {
        // Changing the type makes Box2D recompute the mass from the shapes, so the set mass is
        // applied again afterwards.
        body->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                      : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                           : b2_staticBody);
        PhysicsWorld::Instance().ApplyMass(*state_);
    }
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(mass > 0)) {
        Log::Warn("Rigidbody2D on {}: mass must be positive (got {}), kept {}", gameObject().name, mass,
                  mass_);
        return;
    }
    mass_ = mass;
    if (state_->body) PhysicsWorld::Instance().ApplyMass(*state_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* body = state_->body) body->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDrag(float drag) {
    // Negative drag would speed the body up, so it is raised to 0.
    linearDrag_ = std::max(0.0f, drag);
    if (b2Body* body = state_->body) body->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (b2Body* body = state_->body) body->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    // ApplyMass sets the rotation lock and then restores the mass, which Box2D resets when the
    // lock changes.
    if (state_->body) PhysicsWorld::Instance().ApplyMass(*state_);
}

Vec2 Rigidbody2D::velocity() const {
    if (const b2Body* body = state_->body) return {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    return pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (b2Body* body = state_->body) {
        body->SetLinearVelocity(b2Vec2(v.x, v.y));
        return;
    }
    // OnEnable hands this to the next body. While a body exists the stored value may be stale,
    // until OnDisable refreshes it.
    pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    if (const b2Body* body = state_->body) return body->GetAngularVelocity() * Mathf::Rad2Deg;
    return pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* body = state_->body) {
        body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
        return;
    }
    pendingAngularVelocity_ = degreesPerSecond;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* body = state_->body;
    // Without a dynamic body the push is dropped, not kept for later. At mass 2, a force of 10
    // adds 0.1 units per second over one 0.02 s step, and an impulse of 10 adds 5 at once.
    if (!body || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

Vec2 Rigidbody2D::position() const {
    if (const b2Body* body = state_->body) return {body->GetPosition().x, body->GetPosition().y};
    return transform().position().xy();
}
