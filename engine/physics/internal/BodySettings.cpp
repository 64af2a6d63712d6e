/*
 * Pushes a component's settings into its Bullet body, reading them afresh on each call. The
 * kinematic flag decides most branches: such a body gets no mass, gravity or continuous sweep. The
 * shape must already be set, since inertia and sweep sizes are measured from it.
 */
#include "engine/physics/internal/BodySettings.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine::internal {

void ApplyBodySettings(BodyRecord& r, Vec3 gravity) {
    const RigidBody& component = *r.body;
    btRigidBody& rigid = *r.rigid;
    const btCollisionShape* shape = rigid.getCollisionShape();
    // The empty shape cannot compute an inertia, so a body without solids takes the fixed one
    // below.
    const bool hasShape = shape != &r.empty;
    const float mass = r.kinematic ? 0.0f : component.Mass();
    btVector3 inertia(0, 0, 0);
    if (!r.kinematic) {
        if (hasShape) {
            shape->calculateLocalInertia(mass, inertia);
        } else {
            inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a small ball's worth
        }
    }
    rigid.setMassProps(mass, inertia);
    // setMassProps changes only the local inertia; this carries it into world axes at the current
    // rotation.
    rigid.updateInertiaTensor();
    // Bullet marks a body of mass 0 static; a kinematic one must stay in its list of moving bodies.
    int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (r.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    // Forced, because a plain state change cannot leave DISABLE_DEACTIVATION, and a body turned
    // dynamic again would never sleep.
    rigid.forceActivationState(r.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    // Bullet scales velocity by (1 - damping)^dt, which makes this exp(-drag * dt): drag 2 over
    // half a second keeps exp(-1), about 37%.
    rigid.setDamping(Clamp01(1.0f - std::exp(-component.Drag())), Clamp01(1.0f - std::exp(-component.AngularDrag())));
    const int freeze = component.Constraints();
    auto factor = [freeze](int bit) { return (freeze & bit) ? 0.0f : 1.0f; };
    rigid.setLinearFactor(
        btVector3(factor(RigidBody::FREEZE_POSITION_X), factor(RigidBody::FREEZE_POSITION_Y), factor(RigidBody::FREEZE_POSITION_Z)));
    rigid.setAngularFactor(
        btVector3(factor(RigidBody::FREEZE_ROTATION_X), factor(RigidBody::FREEZE_ROTATION_Y), factor(RigidBody::FREEZE_ROTATION_Z)));
    if (!r.kinematic && component.UseGravity()) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBt(gravity));
    } else {
        // Without this flag, adding the body to the world would give it the world's gravity again.
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    if (!r.kinematic && component.CollisionDetection() == CollisionDetectionMode::Continuous && hasShape) {
        // Sweep whenever a step moves the body by more than half its thinnest half-size.
        btVector3 low;
        btVector3 high;
        // Measured unrotated, so the body's present orientation does not alter the sizes.
        shape->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * 0.5f;
        const float thinnest = std::min({half.x(), half.y(), half.z()});
        // Half-sizes 1, 0.2 and 0.5 give a threshold of 0.1 and a swept radius of 0.18.
        rigid.setCcdMotionThreshold(thinnest * 0.5f);
        rigid.setCcdSweptSphereRadius(thinnest * 0.9f);
    } else {
        // Zero turns the sweep off, whatever radius was set earlier.
        rigid.setCcdMotionThreshold(0);
    }
}

}  // namespace engine::internal
