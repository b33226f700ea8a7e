/*
 * Enters colliders into the physics world while enabled, and gives box colliders their starting
 * shape from a sprite.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"

Collider2D::Collider2D() : state_(std::make_unique<ColliderState>()) {}

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    PhysicsWorld::Instance().AddCollider(*this);
}

void Collider2D::OnDisable() {
    // Find may return null, in which case there is nothing to leave.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return state_->boundBody;
}

void BoxCollider2D::Awake() {
    // Like the editor: a box added to a sprite starts as the sprite's box.
    if (const auto* sr = gameObject().GetComponent<SpriteRenderer>(); sr && sr->HasSprite()) {
        // Replaces any size and offset set before Awake.
        size = sr->LocalSize();
        offset = sr->LocalCenter();
    }
}
