#include "engine/physics/internal/TriggerDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <new>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsRecords.h"
#include "engine/physics/internal/ShapeGap.h"

namespace engine::internal {

namespace {

bool AsRound(const btCollisionShape& shape, const btTransform& pose, RoundSegment& round) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        round.a = round.b = FromBt(pose.getOrigin());
        round.radius = static_cast<const btSphereShape&>(shape).getRadius();
        return true;
    }
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const btVector3 half = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
        round.a = FromBt(pose.getOrigin() - half);
        round.b = FromBt(pose.getOrigin() + half);
        round.radius = capsule.getRadius();
        return true;
    }
    return false;
}

// Bullet meets a box with a sphere or a capsule as its core grown by its margin, which rounds its
// edges (by 0.04, or a tenth of its smallest half size), and two boxes as they are: so do these.
bool AsBox(const btCollisionShape& shape, const btTransform& pose, bool rounded, OrientedBox& box) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const auto& bulletBox = static_cast<const btBoxShape&>(shape);
    box.centre = FromBt(pose.getOrigin());
    for (int i = 0; i < 3; ++i) box.axes[i] = FromBt(pose.getBasis().getColumn(i));
    box.halfExtents = FromBt(rounded ? bulletBox.getHalfExtentsWithoutMargin() : bulletBox.getHalfExtentsWithMargin());
    return true;
}

// Any two convex shapes: GJK's distance between their cores, less their margins; the cores
// overlapping is an overlap, however deep.
float ConvexGap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB) {
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    const float margins = a.getMargin() + b.getMargin();
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, results)) return results.distance - margins;
    if (results.status == btGjkEpaSolver2::sResults::Penetrating) return -margins;
    // GJK gives up on shapes that (nearly) touch: the penetration solver settles those.
    if (btGjkEpaSolver2::Penetration(&a, poseA, &b, poseB, guess, results)) return std::min(results.distance, 0.0f);
    return 0.0f;
}

// In a trigger pair's place in Bullet's pair cache: a manifold from the pair's first look until
// the pair goes, as Bullet's own algorithms hold one, and never a contact point in it.
class ManifoldHolder : public btCollisionAlgorithm {
public:
    ManifoldHolder(btDispatcher& dispatcher, const btCollisionObject& a, const btCollisionObject& b)
        : btCollisionAlgorithm(btCollisionAlgorithmConstructionInfo(&dispatcher, 0)), _manifold(dispatcher.getNewManifold(&a, &b)) {}
    ~ManifoldHolder() override { m_dispatcher->releaseManifold(_manifold); }
    ManifoldHolder(const ManifoldHolder&) = delete;
    ManifoldHolder& operator=(const ManifoldHolder&) = delete;

    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                          btManifoldResult*) override {}
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(_manifold); }
    // Set once, when Bullet made the manifold, as Bullet's own points would have kept it.
    float BreakingDistance() const { return _manifold->getContactBreakingThreshold(); }

private:
    btPersistentManifold* _manifold;
};

// One part of an object's shape: the object's own shape, or one child of a compound body.
struct Part {
    const btCollisionShape* shape;
    btTransform pose;
    int index;
};

template <class Visit>
void ForEachPart(const btCollisionObject& object, Visit&& visit) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (!shape.isCompound()) {
        visit(Part{&shape, pose, -1});
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        visit(Part{compound.getChildShape(i), pose * compound.getChildTransform(i), i});
    }
}

}  // namespace

bool TakesTriggerShape(const btCollisionShape& shape) {
    if (shape.isConvex()) return true;
    if (!shape.isCompound()) return false;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (!compound.getChildShape(i)->isConvex()) return false;
    }
    return true;
}

float ShapeGapOf(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b, const btTransform& poseB) {
    RoundSegment roundA;
    RoundSegment roundB;
    OrientedBox boxA;
    OrientedBox boxB;
    const bool isRoundA = AsRound(a, poseA, roundA);
    const bool isRoundB = AsRound(b, poseB, roundB);
    const bool isBoxA = !isRoundA && AsBox(a, poseA, isRoundB, boxA);
    const bool isBoxB = !isRoundB && AsBox(b, poseB, isRoundA, boxB);
    if (isRoundA && isRoundB) return Gap(roundA, roundB);
    if (isBoxA && isRoundB) return Gap(boxA, a.getMargin(), roundB);
    if (isRoundA && isBoxB) return Gap(boxB, b.getMargin(), roundA);
    if (isBoxA && isBoxB) return Gap(boxA, boxB);
    return ConvexGap(static_cast<const btConvexShape&>(a), poseA, static_cast<const btConvexShape&>(b), poseB);
}

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(&TriggerDispatcher::NearCallback);
}

void TriggerDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info, btDispatcher* dispatcher) {
    _touches.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!((a->getUserIndex2() | b->getUserIndex2()) & PAIR_TRIGGER) || !TakesTriggerShape(*a->getCollisionShape()) ||
        !TakesTriggerShape(*b->getCollisionShape())) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // Bullet leaves a pair of sleeping objects as it was, and so does this.
    const bool awake = dispatcher.needsCollision(a, b);
    // Where Bullet's algorithm would have made its manifold: the first look at the pair awake.
    if (!pair.m_algorithm) {
        if (!awake) return;  // never looked at: it holds nothing
        void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(ManifoldHolder));
        pair.m_algorithm = new (memory) ManifoldHolder(dispatcher, *a, *b);
    }
    // A pair is the overlap tests' for life (its objects go and come anew when a shape, a flag or
    // a layer changes), so its algorithm is the holder.
    const float reach = static_cast<const ManifoldHolder*>(pair.m_algorithm)->BreakingDistance();
    static_cast<TriggerDispatcher&>(dispatcher).Decide(*a, *b, awake, reach);
}

void TriggerDispatcher::Decide(const btCollisionObject& a, const btCollisionObject& b, bool awake, float reach) {
    ForEachPart(a, [&](const Part& partA) {
        ForEachPart(b, [&](const Part& partB) {
            if (!awake) {
                _touches.push_back({&a, &b, partA.index, partB.index, reach});
                return;
            }
            const float gap = ShapeGapOf(*partA.shape, partA.pose, *partB.shape, partB.pose);
            // Bullet's test of two boxes keeps no contact from one step to the next: they stay
            // touching only while they overlap.
            const bool boxes = partA.shape->getShapeType() == BOX_SHAPE_PROXYTYPE && partB.shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
            if (gap <= 0.0f || (!boxes && gap <= reach)) _touches.push_back({&a, &b, partA.index, partB.index, gap});
        });
    });
}

}  // namespace engine::internal
