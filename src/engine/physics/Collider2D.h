#pragma once
// 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its object or a parent;
// without one it is static and follows its own transform. Sizes are in the object's local
// space and scale with the transform's lossy scale. The collider's layer is its object's layer.
//
// Shape fields may be changed at any time; the physics world picks the change up before the
// next step or query. Disabling the collider (or its object) removes it from the world at once
// and ends its contacts: it is neither hit by queries nor reported in triggers while disabled.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rigidbody2D;
struct ColliderState;

/// What the physics world needs to know about a collider's shape.
struct ColliderShape {
    enum class Kind { Box, Circle } kind = Kind::Box;
    Vec2 size{1, 1};      // box: full width and height
    float radius = 0.5f;  // circle
};

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    /// A trigger reports OnTriggerEnter2D instead of colliding. Trigger contacts form only when
    /// at least one of the two bodies is dynamic (projectiles: dynamic with gravity scale 0).
    bool isTrigger = false;
    /// Centre of the shape in local space.
    Vec2 offset{0, 0};
    float friction = 0.4f;
    float bounciness = 0.0f;

    /// The body this collider moves with (nullptr when static).
    Rigidbody2D* attachedRigidbody() const;
    /// Engine-internal state; opaque outside the physics module.
    ColliderState* state() const { return state_.get(); }

    virtual ColliderShape shape() const = 0;

protected:
    Collider2D();
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<ColliderState> state_;
};

class BoxCollider2D : public Collider2D {
public:
    /// Full width and height in local space. Defaults to the sprite's box when the object has
    /// a SpriteRenderer when the collider is added, else 1 × 1.
    Vec2 size{1, 1};

    ColliderShape shape() const override { return {ColliderShape::Kind::Box, size, 0}; }

protected:
    void Awake() override;
};

class CircleCollider2D : public Collider2D {
public:
    /// Radius in local space, scaled by the larger of the object's |scale x| and |scale y|.
    float radius = 0.5f;

    ColliderShape shape() const override { return {ColliderShape::Kind::Circle, {}, radius}; }
};
