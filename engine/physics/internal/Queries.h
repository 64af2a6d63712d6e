#pragma once
// Casts against the world as it stood after the last step (or the last catch-up): rays for the
// game, capsule sweeps and overlaps for the character controller.
#include <optional>

#include "engine/core/MathTypes.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}

namespace engine::internal {

class WorldCore;

// The first collider along the ray within `maxDistance`, among `layerMask`; triggers only when
// `hitTriggers`. Colliders that hold the origin are not met.
std::optional<RaycastHit> CastRay(const WorldCore& core, Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                  bool hitTriggers);

// Sweeps and overlaps of a capsule against the solid colliders that `mover` collides with (its
// layer, the matrix), leaving out `mover` and its children.
struct SweepHit {
    float distance = 0.0f;  // along the sweep direction
    Vec3 point;
    Vec3 normal;  // unit, facing the mover
    Collider* collider = nullptr;
};
std::optional<SweepHit> SweepCapsule(const WorldCore& core, const Collider& mover, const ColliderGeometry& capsule, Vec3 direction,
                                     float distance);

struct Penetration {
    Vec3 normal;         // unit: moving the capsule this way frees it
    float depth = 0.0f;  // how far
    Collider* collider = nullptr;
};
std::optional<Penetration> DeepestPenetration(WorldCore& core, const Collider& mover, const ColliderGeometry& capsule);

}  // namespace engine::internal
