#include "engine/physics/Physics2D.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace {

bool Accept(const ColliderState* s, LayerMask mask) {
    if (!s || !s->registered || s->ragdollGroup != 0) return false;
    if (s->trigger && !PhysicsSettings::Get().hitTriggers) return false;
    return mask.Contains(s->owner->gameObject().layer);
}

RaycastHit2D MakeHit(const ColliderState& s, Vec2 point, Vec2 normal, float fraction, float distance) {
    RaycastHit2D h;
    h.collider = s.owner;
    h.gameObject = &s.owner->gameObject();
    h.rigidbody = s.boundBody;
    h.point = point;
    h.normal = normal;
    h.fraction = fraction;
    h.distance = fraction * distance;
    return h;
}

/// Keeps the nearest candidate; on a tie the collider made first, so results do not depend on
/// the order Box2D reports them in.
struct Nearest {
    const ColliderState* state = nullptr;
    float fraction = 2;
    Vec2 point, normal;
    void Offer(const ColliderState* s, float f, Vec2 p, Vec2 n) {
        if (f < fraction || (f == fraction && state && s->serial < state->serial)) {
            state = s;
            fraction = f;
            point = p;
            normal = n;
        }
    }
};

template <typename Fn>
struct AabbQuery : b2QueryCallback {
    Fn fn;
    explicit AabbQuery(Fn f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* f) override {
        fn(f);
        return true;
    }
};
template <typename Fn>
void QueryAabb(b2World& world, const b2AABB& box, Fn fn) {
    AabbQuery<Fn> q(std::move(fn));
    world.QueryAABB(&q, box);
}

const ColliderState* StateOf(b2Fixture* f) { return reinterpret_cast<const ColliderState*>(f->GetUserData().pointer); }

float CleanDistance(float d) { return d >= 0 ? std::min(d, Physics2D::kMaxCastDistance) : 0.0f; }

PhysicsWorld* SyncedWorld() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (w) w->EnsureSynced();
    return w;
}

void RefilterAll() {
    if (PhysicsWorld* w = PhysicsWorld::Find())
        for (ColliderState* s : w->colliders())
            if (s->fixture) s->fixture->Refilter();
}

}  // namespace

namespace Physics2D {

std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    PhysicsWorld* w = SyncedWorld();
    const Vec2 dir = direction.Normalized();
    if (!w || dir == Vec2{}) return std::nullopt;
    distance = CleanDistance(distance);
    const b2Vec2 p1(origin.x, origin.y);

    // Box2D's ray cast skips shapes that contain the start point: those count at distance 0.
    Nearest best;
    b2AABB at;
    at.lowerBound = p1 - b2Vec2(1e-4f, 1e-4f);
    at.upperBound = p1 + b2Vec2(1e-4f, 1e-4f);
    QueryAabb(w->world(), at, [&](b2Fixture* f) {
        const ColliderState* s = StateOf(f);
        if (Accept(s, mask) && f->TestPoint(p1)) best.Offer(s, 0, origin, dir * -1.0f);
    });
    if (!best.state && distance > 0) {
        struct Ray : b2RayCastCallback {
            LayerMask mask;
            Nearest* best;
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
                const ColliderState* s = StateOf(f);
                if (!Accept(s, mask)) return -1;  // ignore and go on
                best->Offer(s, fraction, {point.x, point.y}, {normal.x, normal.y});
                return fraction;  // clip the ray: only nearer shapes are reported from now on
            }
        } ray;
        ray.mask = mask;
        ray.best = &best;
        w->world().RayCast(&ray, p1, p1 + distance * b2Vec2(dir.x, dir.y));
    }
    if (!best.state) return std::nullopt;
    return MakeHit(*best.state, best.point, best.normal, best.fraction, distance);
}

std::optional<RaycastHit2D> BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                    LayerMask mask) {
    PhysicsWorld* w = SyncedWorld();
    if (!w) return std::nullopt;
    Vec2 dir = direction.Normalized();
    distance = CleanDistance(distance);
    if (dir == Vec2{}) distance = 0;  // no direction: only what the box overlaps where it is
    const float hx = std::max(1e-4f, std::fabs(size.x) * 0.5f), hy = std::max(1e-4f, std::fabs(size.y) * 0.5f);
    const b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    b2DistanceProxy boxProxy;
    boxProxy.Set(corners, 4, 0.0f);
    const float rad = angle * Mathf::Deg2Rad;
    const b2Transform boxXf(b2Vec2(origin.x, origin.y), b2Rot(rad));
    const b2Vec2 travel = distance * b2Vec2(dir.x, dir.y);

    // Candidates: everything in the area the box sweeps.
    const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    const b2Vec2 ext(c * hx + s * hy, s * hx + c * hy);
    b2AABB swept;
    swept.lowerBound = b2Min(boxXf.p - ext, boxXf.p + travel - ext);
    swept.upperBound = b2Max(boxXf.p + ext, boxXf.p + travel + ext);

    Nearest best;
    QueryAabb(w->world(), swept, [&](b2Fixture* f) {
        const ColliderState* st = StateOf(f);
        if (!Accept(st, mask)) return;
        b2DistanceProxy shapeProxy;
        shapeProxy.Set(f->GetShape(), 0);
        // Box2D pads polygons with a skin; measure the true outline.
        const float trueRadius = f->GetShape()->GetType() == b2Shape::e_circle ? shapeProxy.m_radius : 0.0f;
        shapeProxy.m_radius = trueRadius;
        const b2Transform& xf = f->GetBody()->GetTransform();

        b2DistanceInput din;
        din.proxyA = shapeProxy;
        din.proxyB = boxProxy;
        din.transformA = xf;
        din.transformB = boxXf;
        din.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput dout;
        b2Distance(&dout, &cache, &din);
        if (dout.distance <= 1e-5f) {
            best.Offer(st, 0, origin, dir * -1.0f);
            return;
        }
        if (distance <= 0) return;

        b2ShapeCastInput in;
        in.proxyA = shapeProxy;
        in.proxyB = boxProxy;
        in.transformA = xf;
        in.transformB = boxXf;
        in.translationB = travel;
        b2ShapeCastOutput out;
        if (b2ShapeCast(&out, &in)) {
            // The cast stops where the padded outlines meet; move on to the true outline.
            const float gap = std::max(trueRadius, b2_polygonRadius) - trueRadius;
            const float approach = -(out.normal.x * dir.x + out.normal.y * dir.y);
            float lambda = out.lambda;
            if (approach > 0.1f) lambda += gap / (distance * approach);
            const b2Vec2 point = out.point - gap * out.normal;
            if (lambda <= 1.0f) best.Offer(st, lambda, {point.x, point.y}, {out.normal.x, out.normal.y});
            return;
        }
        // Box2D calls shapes closer than its skin overlapping; count them if the box heads there.
        const b2Vec2 toShape = dout.pointA - dout.pointB;
        if (dout.distance < 2 * b2_polygonRadius && b2Dot(toShape, travel) > 0) {
            b2Vec2 n = dout.pointB - dout.pointA;
            n.Normalize();
            best.Offer(st, 0, {dout.pointA.x, dout.pointA.y}, {n.x, n.y});
        }
    });
    if (!best.state) return std::nullopt;
    return MakeHit(*best.state, best.point, best.normal, best.fraction, distance);
}

std::vector<RaycastHit2D> OverlapPointAll(Vec2 point, LayerMask mask) {
    std::vector<RaycastHit2D> hits;
    PhysicsWorld* w = SyncedWorld();
    if (!w) return hits;
    const b2Vec2 p(point.x, point.y);
    b2AABB at;
    at.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    at.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    struct Found {
        const ColliderState* s;
        float z;
    };
    std::vector<Found> found;
    QueryAabb(w->world(), at, [&](b2Fixture* f) {
        const ColliderState* s = StateOf(f);
        if (Accept(s, mask) && f->TestPoint(p)) found.push_back({s, s->owner->transform().position().z});
    });
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.z != b.z ? a.z < b.z : a.s->serial > b.s->serial;
    });
    for (const Found& f : found) hits.push_back(MakeHit(*f.s, point, {}, 0, 0));
    return hits;
}

std::optional<RaycastHit2D> OverlapPoint(Vec2 point, LayerMask mask) {
    auto all = OverlapPointAll(point, mask);
    if (all.empty()) return std::nullopt;
    return all.front();
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    uint32_t* m = PhysicsSettings::Get().matrix;
    if (ignore) {
        m[layerA] &= ~(1u << layerB);
        m[layerB] &= ~(1u << layerA);
    } else {
        m[layerA] |= 1u << layerB;
        m[layerB] |= 1u << layerA;
    }
    RefilterAll();
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !((PhysicsSettings::Get().matrix[layerA] >> layerB) & 1u);
}

LayerMask GetLayerCollisionMask(int layer) {
    if (layer < 0 || layer > 31) return LayerMask::None();
    return {PhysicsSettings::Get().matrix[layer]};
}

void SetLayerCollisionMask(int layer, LayerMask mask) {
    if (layer < 0 || layer > 31) return;
    for (int other = 0; other < 32; ++other) IgnoreLayerCollision(layer, other, !mask.Contains(other));
}

Vec2 gravity() { return PhysicsSettings::Get().gravity; }

void SetGravity(Vec2 g) { PhysicsSettings::Get().gravity = g; }

bool queriesHitTriggers() { return PhysicsSettings::Get().hitTriggers; }
void SetQueriesHitTriggers(bool hit) { PhysicsSettings::Get().hitTriggers = hit; }

void ResetSettings() {
    PhysicsSettings::Get().Reset();
    RefilterAll();
}

}  // namespace Physics2D
