#pragma once
// Engine-internal hooks of the physics module for other engine modules (the skeleton ragdoll).
// Not for game code.
class Collider2D;

namespace PhysicsInternal {

/// A fresh id for a set of colliders that only touch each other's "floor" colliders.
int NewRagdollGroup();
/// Puts a collider in a ragdoll group: it then collides only with the floors of its own group
/// (parts with floors, never part with part), ignores layers, and is never hit by queries.
/// Must be set right after the collider is added.
void SetRagdollGroup(Collider2D& collider, int group, bool isFloor);

}  // namespace PhysicsInternal
