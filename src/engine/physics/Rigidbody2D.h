#pragma once
// A physics body moving its GameObject. Colliders on the object and its children move with it.
//
// Each fixed step (0.02 s of game time) the world first reads the transforms that game code
// moved (teleporting the bodies), then steps, then writes the new positions of dynamic (and of
// moving kinematic) bodies back to their transforms: x, y and the rotation about z.
//
// Forces: AddForce(f) adds f for the next step only, so the velocity changes by
// f × 0.02 / mass; AddForce(j, ForceMode2D::Impulse) changes it by j / mass at once. Forces on
// kinematic and static bodies do nothing; neither does gravity.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct BodyState;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    /// Mass in kilograms (> 0); the rotational inertia follows the colliders' shapes.
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    /// World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    /// Position of the body in the world (as of the last step or sync).
    Vec2 position() const;

    /// Engine-internal state; opaque outside the physics module.
    BodyState* state() const { return state_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<BodyState> state_;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    // Kept while there is no body (inactive object), applied when it is created.
    Vec2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0;
};
