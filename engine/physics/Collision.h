#pragma once
// What OnCollision receives: the other side of a contact that has just begun. The pointers are
// valid during the hook (and until the end of the frame); the other side is never a destroyed
// collider.
#include "engine/core/MathTypes.h"

namespace engine {

class Collider;
class RigidBody;
class Transform;

struct Collision {
    Collider* collider = nullptr;      // the other collider; never null
    RigidBody* rigidBody = nullptr;    // the other collider's body; null when it is static
    Transform* transform = nullptr;    // the other collider's own transform
    Collider* thisCollider = nullptr;  // the receiver's collider of this contact
    Vec3 point;                        // a world point of the contact
    Vec3 normal;                       // unit, from the other collider towards the receiver's
    Vec3 relativeVelocity;             // receiver's body velocity minus the other's, before the impact
};

}  // namespace engine
