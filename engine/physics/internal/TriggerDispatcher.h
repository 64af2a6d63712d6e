#pragma once
// Bullet's collision dispatcher with the trigger pairs taken out of its contact generation. A
// trigger only asks whether something is in it, never how deep, and Bullet's contact points for
// a shape inside another cost a full penetration solve each step (a sight volume holding its own
// enemy's body, every step). So a pair with a trigger is decided here, by the closed forms of
// ShapeGap or by GJK's distance where none fits, and only solid pairs get Bullet's contact points.
// A pair with a non-convex mesh still goes to Bullet, whose tests per triangle serve it.
//
// A trigger pair still holds an (empty) contact manifold for as long as Bullet's algorithm would
// have held one, so that Bullet's list of manifolds keeps the order it had: its solver visits a
// body's contacts in that order, and another order moves bodies by a rounding differently.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <vector>

namespace engine::internal {

// A trigger pair whose shapes came within the pair's breaking distance in the last step.
struct TriggerTouch {
    const btCollisionObject* a;
    const btCollisionObject* b;
    int partA;  // the part of a compound body, as in Bullet's contact points; -1 for a single shape
    int partB;
    // Zero or less: the shapes touch or overlap. More: they are that far apart, within the pair's
    // breaking distance, and a touch that began lasts. A pair asleep is not looked at again (as
    // Bullet leaves it): the breaking distance itself, and a touch that began lasts as it is.
    float gap;
};

class TriggerDispatcher : public btCollisionDispatcher {
public:
    explicit TriggerDispatcher(btCollisionConfiguration* configuration);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info, btDispatcher* dispatcher) override;

    // Of the last dispatch, in the order of Bullet's pairs.
    const std::vector<TriggerTouch>& Touches() const { return _touches; }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    // Lists the parts of a trigger pair within `reach` (all of them, as they were, when asleep).
    void Decide(const btCollisionObject& a, const btCollisionObject& b, bool awake, float reach);

    std::vector<TriggerTouch> _touches;  // kept between steps: no allocation once warm
};

// Whether the overlap tests decide pairs of this shape: the convex ones, and bodies made of them.
bool TakesTriggerShape(const btCollisionShape& shape);

// The gap between two convex shapes placed in the world (see TriggerTouch::gap), exact while
// they are apart; zero or less exactly when they touch or overlap.
float ShapeGapOf(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b, const btTransform& poseB);

}  // namespace engine::internal
