#pragma once
// A rigid body component's settings applied to its Bullet body.
#include "engine/core/MathTypes.h"
#include "engine/physics/internal/PhysicsRecords.h"

namespace engine::internal {

// Mass, mode, drag, constraints, gravity and continuous collision, from the component; the body
// keeps its place in the world and its motion.
void ApplyBodySettings(BodyRecord& body, Vec3 gravity);

}  // namespace engine::internal
