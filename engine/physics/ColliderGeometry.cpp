/*
 * Compares two geometries by just the fields their shape uses, so leftovers in the others cannot
 * make equal shapes differ.
 */
#include "engine/physics/ColliderGeometry.h"

namespace engine {

bool ColliderGeometry::SameShape(const ColliderGeometry& other) const {
    if (shape != other.shape) return false;
    switch (shape) {
        case ColliderShape::Box: return halfExtents == other.halfExtents;
        case ColliderShape::Sphere: return radius == other.radius;
        case ColliderShape::Capsule: return radius == other.radius && height == other.height && axis == other.axis;
        case ColliderShape::Mesh:
            // Arrays are compared by address, not content; an edit in place shows only through
            // meshVersion.
            return vertices == other.vertices && triangles == other.triangles && meshVersion == other.meshVersion &&
                   convex == other.convex && scale == other.scale;
    }
    return false;
}

}  // namespace engine
