/*
 * Answers three questions against Bullet's collision world: the nearest collider on a ray, the
 * first solid collider a moving capsule meets, and the deepest overlap of a capsule held in place.
 * Each function hands Bullet a callback that carries a copy of its filter rules. The filter runs
 * twice: MayAccept coarsely on whole objects before the shape tests, then Accepts on the one
 * collider that was met. The callbacks keep only the best result so far, and a null `hit`
 * afterwards means that nothing was found.
 */
#include "engine/physics/internal/Queries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderShapes.h"
#include "engine/physics/internal/WorldCore.h"

namespace engine::internal {

namespace {

// What a ray may hit. Accepts settles a single collider, while MayAccept only rules out whole
// objects early.
struct QueryRules {
    unsigned layerMask = 0;
    bool hitTriggers = true;
    bool Accepts(const ColliderRecord& rec) const { return (layerMask & LayerBit(LiveLayer(rec))) != 0 && (hitTriggers || !rec.trigger); }
    bool MayAccept(const btCollisionObject* o) const {
        if (const ColliderRecord* rec = StandaloneOf(o)) return Accepts(*rec);
        // A compound body passes if it has one of the wanted layers, since its parts may differ in
        // layer and trigger flag. Letting through too much is harmless here: addSingleResult
        // checks the part that was hit.
        if (const BodyRecord* body = BodyOf(o)) return (layerMask & LiveLayerBits(*body)) != 0;
        return false;
    }
};

// The collider a cast met: a compound body names its part by the index in the shape info.
ColliderRecord* CastHit(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    // Bullet gives no shape info for an object that is a single convex shape; -1 then says there
    // is no part to pick.
    return ColliderAt(o, info ? info->m_triangleIndex : -1);
}

// Turns a normal by the object's rotation alone: it is a direction, so the object's position must
// not enter.
btVector3 WorldNormal(const btCollisionObject* o, const btVector3& normal, bool inWorldSpace) {
    return inWorldSpace ? normal : o->getWorldTransform().getBasis() * normal;
}

class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    // Bullet's convex casts do not meet a shape that holds the ray's origin; back faces keep a ray
    // from inside a closed mesh from meeting it either.
    explicit RayCallback(QueryRules rules) : _rules(rules) { m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces; }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return _rules.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    // Keeps the nearest accepted hit, whatever order Bullet reports them in: fractions 0.6, 0.3,
    // 0.4 leave 0.3. The returned fraction is Bullet's new limit for the rest of the test, so a
    // refused collider must return the old one, or it would hide accepted colliders behind it. On
    // a tie the first hit stays.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        ColliderRecord* rec = CastHit(result.m_collisionObject, result.m_localShapeInfo);
        if (!rec || !_rules.Accepts(*rec)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        // The base class's hasHit() reads this field, so it is kept in step with `hit`.
        m_collisionObject = result.m_collisionObject;
        hit = rec;
        normal = WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        return m_closestHitFraction;
    }

    ColliderRecord* hit = nullptr;
    // Set only together with `hit`; read it only when `hit` is not null.
    btVector3 normal;

private:
    QueryRules _rules;
};

// What a character controller bumps into: solid colliders of layers it collides with, other
// than itself and what hangs below it.
struct MoverRules {
    // The pointers are borrowed, so the masks, the mover's object and its transform must outlive
    // the query.
    const LayerMasks* masks = nullptr;
    const btCollisionObject* self = nullptr;
    const Transform* selfTransform = nullptr;
    int layer = 0;
    bool Accepts(const ColliderRecord& rec) const {
        return !rec.trigger && rec.object.get() != self && LayersCollide(*masks, layer, LiveLayer(rec)) &&
               !rec.collider->GetTransform().IsChildOf(*selfTransform);
    }
    bool MayAccept(const btCollisionObject* o) const {
        if (o == self) return false;
        if (const ColliderRecord* rec = StandaloneOf(o)) return Accepts(*rec);
        // Only layers are compared for a compound body; triggers and children of the mover are
        // sorted out per part by Accepts.
        if (const BodyRecord* body = BodyOf(o)) return (MaskOf(*masks, layer) & LiveLayerBits(*body)) != 0;
        return false;
    }
};

// Reads the mover's live layer once, so one query uses the same layer throughout.
MoverRules RulesFor(const ColliderRecord& mover, const LayerMasks& masks) {
    return {&masks, mover.object.get(), &mover.collider->GetTransform(), LiveLayer(mover)};
}

class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepCallback(MoverRules rules) : _rules(rules) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return _rules.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    // Works as the ray's callback does: nearer accepted hits replace farther ones, and refused
    // hits leave the limit alone.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        ColliderRecord* rec = CastHit(result.m_hitCollisionObject, result.m_localShapeInfo);
        if (!rec || !_rules.Accepts(*rec)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit = rec;
        // Bullet's convex casts report this point in world space despite its name, so it is taken
        // without a transform.
        point = result.m_hitPointLocal;
        normal = WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        return m_closestHitFraction;
    }

    ColliderRecord* hit = nullptr;
    btVector3 point;
    btVector3 normal;

private:
    MoverRules _rules;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(MoverRules rules, const btCollisionObject* probe) : _rules(rules), _probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return _rules.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    // Keeps the single deepest contact point, not a sum. Distances of -0.02, 0.01 and -0.05 give a
    // depth of 0.02, then no change, then 0.05. Mere touching, at distance zero, is no
    // penetration.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may hand over the pair in either order, so the other object, its part index and
        // the normal's sign all follow from which side the probe is on.
        const bool probeIsA = w0->getCollisionObject() == _probe;
        const btCollisionObject* other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderRecord* rec = ColliderAt(other, probeIsA ? index1 : index0);
        const float distance = point.getDistance();
        if (!rec || !_rules.Accepts(*rec) || distance >= 0.0f || -distance <= depth) return 0;
        depth = -distance;
        hit = rec;
        // Bullet's normal points from B to A; the probe leaves along it when it is A.
        normal = probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0;
    }

    ColliderRecord* hit = nullptr;
    float depth = 0.0f;
    btVector3 normal;

private:
    MoverRules _rules;
    const btCollisionObject* _probe;
};

// The mover's own capsule serves every query of its size (a controller asks several per move);
// another size gets a shape of its own for the one query.
class CapsuleFor {
public:
    CapsuleFor(const ColliderRecord& mover, const ColliderGeometry& capsule) {
        if (mover.geometry.shape == ColliderShape::Capsule && capsule.SameShape(mover.geometry) && mover.shape) {
            // The cast relies on the shape check above. The pointer is borrowed from the mover's
            // record, which must keep its shape while this object is in use.
            _shape = static_cast<const btConvexShape*>(mover.shape.get());
        } else {
            _own = CapsuleShape(capsule);
            _shape = _own.get();
        }
    }
    const btConvexShape* Get() const { return _shape; }

private:
    std::unique_ptr<btConvexShape> _own;
    const btConvexShape* _shape = nullptr;
};

}  // namespace

std::optional<RaycastHit> CastRay(const WorldCore& core, Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                  bool hitTriggers) {
    const Vec3 unit = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused too.
    if (unit == Vec3::Zero() || !(maxDistance > 0.0f)) return std::nullopt;
    // An unlimited ray ends just past the farthest corner of everything in the world.
    btVector3 low;
    btVector3 high;
    core.Broadphase().getBroadphaseAabb(low, high);
    float reach = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose low or high per axis: corner 5 (binary 101) takes high
        // x, low y, high z. The point of a box farthest from the origin is a corner, wherever the
        // origin lies.
        const Vec3 c{(corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(), (corner & 4) ? high.z() : low.z()};
        reach = std::max(reach, Vec3::Distance(c, origin));
    }
    // An infinite `maxDistance` must not reach the multiplication below, where a zero component of
    // `unit` would become NaN. With a farthest corner 10 away, the ray is 11 long.
    const float length = std::min(maxDistance, reach + 1.0f);
    const Vec3 end = origin + unit * length;

    QueryRules rules;
    rules.layerMask = layerMask;
    rules.hitTriggers = hitTriggers;
    RayCallback callback(rules);
    core.Bullet().rayTest(ToBt(origin), ToBt(end), callback);
    if (!callback.hit) return std::nullopt;
    RaycastHit hit;
    // The fraction is of the shortened ray, not of `maxDistance`: 0.5 on a ray 11 long is 5.5.
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = FromBt(callback.normal).Normalized();
    hit.collider = callback.hit->collider;
    hit.transform = &hit.collider->GetTransform();
    hit.rigidBody = callback.hit->body ? callback.hit->body->body : nullptr;
    return hit;
}

std::optional<SweepHit> SweepCapsule(const WorldCore& core, const Collider& mover, const ColliderGeometry& capsule, Vec3 direction,
                                     float distance) {
    const Vec3 unit = direction.Normalized();
    // Ownership is checked before RecordOf asks for the mover's record.
    if (!core.Owns(mover) || unit == Vec3::Zero() || !(distance > 0.0f)) return std::nullopt;
    const ColliderRecord& rec = core.RecordOf(mover);
    SweepCallback callback(RulesFor(rec, core.Masks()));
    const CapsuleFor shape(rec, capsule);
    const btTransform from = ToBt(capsule.position, capsule.rotation);
    // Both ends share one rotation, so the capsule slides without turning.
    const btTransform to = ToBt(capsule.position + unit * distance, capsule.rotation);
    core.Bullet().convexSweepTest(shape.Get(), from, to, callback, 0.0f);
    if (!callback.hit) return std::nullopt;
    SweepHit hit;
    hit.distance = callback.m_closestHitFraction * distance;
    hit.point = FromBt(callback.point);
    hit.normal = FromBt(callback.normal).Normalized();
    // Sweeping along (1, 0, 0), a normal of (0.8, 0.6, 0) has a dot product of 0.8 and becomes
    // (-0.8, -0.6, 0).
    if (Vec3::Dot(hit.normal, unit) > 0.0f) hit.normal = -hit.normal;  // facing the mover
    hit.collider = callback.hit->collider;
    return hit;
}

std::optional<Penetration> DeepestPenetration(WorldCore& core, const Collider& mover, const ColliderGeometry& capsule) {
    if (!core.Owns(mover)) return std::nullopt;
    const ColliderRecord& rec = core.RecordOf(mover);
    const CapsuleFor shape(rec, capsule);
    // A temporary object that is never added to the world. It holds a plain pointer to the shape,
    // so `shape` has to live until the contact test is done.
    btCollisionObject probe;
    // Bullet's contact test takes a mutable shape but only reads it.
    probe.setCollisionShape(const_cast<btConvexShape*>(shape.Get()));
    probe.setWorldTransform(ToBt(capsule.position, capsule.rotation));
    // The rules leave out the mover's own object, which may well overlap the probe; the probe's
    // address lets the callback tell the two sides of a contact apart.
    PenetrationCallback callback(RulesFor(rec, core.Masks()), &probe);
    core.Bullet().contactTest(&probe, callback);
    if (!callback.hit) return std::nullopt;
    Penetration penetration;
    penetration.normal = FromBt(callback.normal).Normalized();
    penetration.depth = callback.depth;
    penetration.collider = callback.hit->collider;
    return penetration;
}

}  // namespace engine::internal
