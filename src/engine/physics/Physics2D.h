#pragma once
// Physics queries and settings. Queries see every enabled collider with its position, shape and
// layer as of the last sync: before each fixed step, at the first query of a frame, and after
// colliders or bodies were added or removed. So an object moved by game code is seen from the
// next frame's first query on. Results are filtered by a layer mask; triggers are hit unless
// queriesHitTriggers is off; ragdoll parts are never hit.
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tags.h"

class Collider2D;
class GameObject;
class Rigidbody2D;

struct RaycastHit2D {
    Ref<Collider2D> collider;
    /// The collider's object.
    Ref<GameObject> gameObject;
    /// The body the collider moves with, if any.
    Ref<Rigidbody2D> rigidbody;
    /// World point on the collider's surface (the start point for a cast that starts inside).
    Vec2 point;
    /// Surface normal at the point, facing the caster.
    Vec2 normal;
    /// Distance travelled along the cast before the hit: fraction × the cast's distance.
    float distance = 0;
    float fraction = 0;
};

namespace Physics2D {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// Casts longer than this are cut to it.
inline constexpr float kMaxCastDistance = 10000.0f;

/// The nearest collider along the ray. A ray that starts inside a collider hits it at distance 0.
std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                    LayerMask mask = LayerMask::All());

/// Sweeps a box (full size, rotated by `angle` degrees, centred on `origin`) along `direction`
/// and returns the nearest collider it meets. A collider the box overlaps at the start is hit at
/// distance 0.
std::optional<RaycastHit2D> BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                    float distance = kInfinity, LayerMask mask = LayerMask::All());

/// The collider under a point. With several, the one nearest the camera (lowest world z, then
/// the one created last, as drawn), like a ray from the camera would meet first.
std::optional<RaycastHit2D> OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All());
/// Every collider under the point, nearest the camera first.
std::vector<RaycastHit2D> OverlapPointAll(Vec2 point, LayerMask mask = LayerMask::All());

/// Layer collision matrix: by default every layer collides with every layer.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
/// The layers that `layer` collides with.
LayerMask GetLayerCollisionMask(int layer);
void SetLayerCollisionMask(int layer, LayerMask mask);

Vec2 gravity();
/// Applies to the current world and to every world made after.
void SetGravity(Vec2 g);

bool queriesHitTriggers();
void SetQueriesHitTriggers(bool hit);

/// Back to the defaults: everything collides, gravity (0, -9.81), queries hit triggers.
void ResetSettings();

}  // namespace Physics2D
