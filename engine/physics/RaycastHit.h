#pragma once
// The first collider a ray or line cast meets. Pointers are valid until the end of the frame.
#include "engine/core/MathTypes.h"

namespace engine {

class Collider;
class RigidBody;
class Transform;

struct RaycastHit {
    Vec3 point;                      // where the ray meets the collider's surface
    Vec3 normal;                     // unit surface normal there, facing the ray's origin
    float distance = 0.0f;           // from the ray's origin to `point`
    Collider* collider = nullptr;    // never null in a returned hit
    Transform* transform = nullptr;  // the collider's own transform (not its body's)
    RigidBody* rigidBody = nullptr;  // the collider's body; null when it is static
};

}  // namespace engine
