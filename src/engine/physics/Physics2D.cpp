#include "engine/physics/Physics2D.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace {

/// The trees hold only colliders that queries may meet, sorted by layer; triggers may be off.
bool Accept(const ColliderState* s) {
    return !s->trigger || PhysicsSettings::Get().hitTriggers;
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

/// Earliest fraction of `travel` at which box `a` moving by it overlaps box `b`; false if never.
bool SweepEntry(const b2AABB& a, const b2Vec2& travel, const b2AABB& b, float& enter) {
    float lo = 0, hi = 1;
    const float amin[2] = {a.lowerBound.x, a.lowerBound.y}, amax[2] = {a.upperBound.x, a.upperBound.y};
    const float bmin[2] = {b.lowerBound.x, b.lowerBound.y}, bmax[2] = {b.upperBound.x, b.upperBound.y};
    const float t[2] = {travel.x, travel.y};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(t[i]) < 1e-9f) {
            if (amax[i] < bmin[i] || amin[i] > bmax[i]) return false;
            continue;
        }
        float t1 = (bmin[i] - amax[i]) / t[i], t2 = (bmax[i] - amin[i]) / t[i];
        if (t1 > t2) std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    enter = lo;
    return true;
}

b2AABB PointBox(const b2Vec2& p) {
    b2AABB at;
    at.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    at.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    return at;
}

float CleanDistance(float d) {
    return d >= 0 ? std::min(d, Physics2D::kMaxCastDistance) : 0.0f;
}

PhysicsWorld* SyncedWorld() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (w) w->EnsureSynced();
    return w;
}

void RefilterAll() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Refilter();
}

}  // namespace

namespace Physics2D {

std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    PhysicsWorld* w = SyncedWorld();
    const Vec2 dir = direction.Normalized();
    if (!w || dir == Vec2{}) return std::nullopt;
    distance = CleanDistance(distance);
    const b2Vec2 p1(origin.x, origin.y);
    const b2Vec2 p2 = p1 + distance * b2Vec2(dir.x, dir.y);

    // Box2D's ray cast skips shapes that contain the start point: those count at distance 0.
    // Every such shape's box contains the start, so the ray's own walk meets it.
    Nearest best;
    auto containsStart = [&](const ColliderState& s) {
        if (!s.Shape()->TestPoint(s.Transform(), p1)) return false;
        best.Offer(&s, 0, origin, dir * -1.0f);
        return true;
    };
    if (distance <= 0) {
        w->Query(PointBox(p1), mask.value, [&](const ColliderState& s) {
            if (Accept(&s)) containsStart(s);
        });
    } else {
        b2RayCastInput input;
        input.p1 = p1;
        input.p2 = p2;
        input.maxFraction = 1;
        w->RayCast(input, mask.value, [&](const ColliderState& s, const b2RayCastInput& in) -> float {
            if (!Accept(&s)) return -1;  // go on as if it were not there
            // Clip to just past the start (0 would end the walk before every shape there was met).
            if (containsStart(s)) return 1e-7f;
            b2RayCastOutput out;
            if (!s.Shape()->RayCast(&out, in, s.Transform(), 0)) return -1;
            const b2Vec2 at = p1 + out.fraction * (p2 - p1);
            best.Offer(&s, out.fraction, {at.x, at.y}, {out.normal.x, out.normal.y});
            return std::max(best.fraction, 1e-7f);  // only nearer shapes matter from now on
        });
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
    const float hx = std::max(1e-4f, std::fabs(size.x) * 0.5f),
                hy = std::max(1e-4f, std::fabs(size.y) * 0.5f);
    const b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    b2DistanceProxy boxProxy;
    boxProxy.Set(corners, 4, 0.0f);
    const float rad = angle * Mathf::Deg2Rad;
    const b2Transform boxXf(b2Vec2(origin.x, origin.y), b2Rot(rad));
    const b2Vec2 travel = distance * b2Vec2(dir.x, dir.y);

    // Candidates: everything in the area the box sweeps, nearest first by their boxes, so the
    // exact casts can stop once no box could be nearer than the best hit.
    const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    const b2Vec2 ext(c * hx + s * hy, s * hx + c * hy);
    b2AABB start;
    start.lowerBound = boxXf.p - ext;
    start.upperBound = boxXf.p + ext;
    b2AABB swept;
    swept.lowerBound = b2Min(start.lowerBound, start.lowerBound + travel);
    swept.upperBound = b2Max(start.upperBound, start.upperBound + travel);
    struct Candidate {
        const ColliderState* state;
        float enter;
    };
    std::vector<Candidate> candidates;
    w->Query(swept, mask.value, [&](const ColliderState& st) {
        float enter;
        if (Accept(&st) && SweepEntry(start, travel, st.Box(), enter)) candidates.push_back({&st, enter});
    });
    // A heap, not a sort: usually only the first few candidates need the exact cast.
    auto later = [](const Candidate& a, const Candidate& b) {
        return a.enter != b.enter ? a.enter > b.enter : a.state->serial > b.state->serial;
    };
    std::make_heap(candidates.begin(), candidates.end(), later);

    Nearest best;
    while (!candidates.empty()) {
        std::pop_heap(candidates.begin(), candidates.end(), later);
        const Candidate cand = candidates.back();
        candidates.pop_back();
        if (cand.enter > best.fraction) break;
        const ColliderState* st = cand.state;
        b2DistanceProxy shapeProxy;
        shapeProxy.Set(st->Shape(), 0);
        // Box2D pads polygons with a skin; measure the true outline.
        const float trueRadius = st->Shape()->GetType() == b2Shape::e_circle ? shapeProxy.m_radius : 0.0f;
        shapeProxy.m_radius = trueRadius;
        const b2Transform& xf = st->Transform();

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
            continue;
        }
        if (distance <= 0) continue;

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
            continue;
        }
        // Box2D calls shapes closer than its skin overlapping; count them if the box heads there.
        const b2Vec2 toShape = dout.pointA - dout.pointB;
        if (dout.distance < 2 * b2_polygonRadius && b2Dot(toShape, travel) > 0) {
            b2Vec2 n = dout.pointB - dout.pointA;
            n.Normalize();
            best.Offer(st, 0, {dout.pointA.x, dout.pointA.y}, {n.x, n.y});
        }
    }
    if (!best.state) return std::nullopt;
    return MakeHit(*best.state, best.point, best.normal, best.fraction, distance);
}

std::vector<RaycastHit2D> OverlapPointAll(Vec2 point, LayerMask mask) {
    std::vector<RaycastHit2D> hits;
    PhysicsWorld* w = SyncedWorld();
    if (!w) return hits;
    const b2Vec2 p(point.x, point.y);
    struct Found {
        const ColliderState* s;
        float z;
    };
    std::vector<Found> found;
    w->Query(PointBox(p), mask.value, [&](const ColliderState& s) {
        if (Accept(&s) && s.Shape()->TestPoint(s.Transform(), p))
            found.push_back({&s, s.owner->transform().position().z});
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

Vec2 gravity() {
    return PhysicsSettings::Get().gravity;
}

void SetGravity(Vec2 g) {
    PhysicsSettings::Get().gravity = g;
}

bool queriesHitTriggers() {
    return PhysicsSettings::Get().hitTriggers;
}
void SetQueriesHitTriggers(bool hit) {
    PhysicsSettings::Get().hitTriggers = hit;
}

void ResetSettings() {
    PhysicsSettings::Get().Reset();
    RefilterAll();
}

}  // namespace Physics2D
