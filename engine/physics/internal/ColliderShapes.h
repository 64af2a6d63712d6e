#pragma once
// Bullet shapes from a collider's geometry.
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <memory>

#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/internal/PhysicsRecords.h"

namespace engine::internal {

// A capsule along the geometry's axis, of its radius and height (caps included).
std::unique_ptr<btConvexShape> CapsuleShape(const ColliderGeometry& g);

// Builds `rec.shape` (and a mesh's arrays) from `rec.geometry`. A mesh on a body collides as
// its convex hull; `warnedConcaveOnBody` makes the warning about that come once per world.
void BuildShape(ColliderRecord& rec, bool& warnedConcaveOnBody);

}  // namespace engine::internal
