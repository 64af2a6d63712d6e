#pragma once
// A contact that began in a physics step, as the step returns it: a trigger entry or a collision
// between two colliders. The engine hands each one to the components concerned after the step.
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

struct ContactReport {
    bool trigger = false;  // a trigger entry; otherwise two solid colliders started touching
    // The two colliders, the older one (smaller instance id) first. Either may be gone by the time
    // the report is read, when a handler of an earlier report destroyed it.
    Ref<Collider> a;
    Ref<Collider> b;
    Ref<RigidBody> bodyA;  // the body each moves with; missing for a static collider
    Ref<RigidBody> bodyB;
    // Collisions only:
    Vec3 point;      // world space, midway between the two surfaces at the deepest contact point
    Vec3 normalOnB;  // unit, on b's surface pointing towards a
    Vec3 velocityA;  // of each body just before the step (a kinematic one: how fast its transform moved)
    Vec3 velocityB;
};

}  // namespace engine
