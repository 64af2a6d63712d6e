#pragma once
// What a collider looks like in the world, as plain data: the physics world builds its shapes
// from this and compares it step by step to notice moves and resizes. Every length is in world
// units (the object's scale already applied).
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    Vec3 position;     // world position of the shape's centre (a mesh: of its object)
    Quat rotation;     // world rotation
    Vec3 halfExtents;  // Box: half the size along its own axes
    float radius = 0;  // Sphere, Capsule
    float height = 0;  // Capsule: end to end, caps included; at least 2 × radius
    int axis = 1;      // Capsule: 0 = x, 1 = y, 2 = z of its own axes
    // Mesh: the collider's own arrays (valid while the collider lives), the object's world scale,
    // and a version that changes whenever the arrays do.
    const std::vector<Vec3>* vertices = nullptr;
    const std::vector<int>* triangles = nullptr;
    Vec3 scale = Vec3::One();
    bool convex = false;
    std::uint32_t meshVersion = 0;

    // True when the two describe the same shape (sizes only; the pose is not compared).
    bool SameShape(const ColliderGeometry& other) const;
};

}  // namespace engine
