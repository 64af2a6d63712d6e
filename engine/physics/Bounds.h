#pragma once
// An axis-aligned box in world space: the bounds of a collider.
#include "engine/core/MathTypes.h"

namespace engine {

struct Bounds {
    Vec3 center;   // world position of the middle
    Vec3 extents;  // half the size along each axis; never negative

    Bounds() = default;
    // `size` is the full size; negative components count as their magnitude.
    Bounds(Vec3 center, Vec3 size);
    static Bounds FromMinMax(Vec3 min, Vec3 max);

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }

    // Points on the surface count as inside.
    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to `point` (the point itself when inside).
    Vec3 ClosestPoint(Vec3 point) const;
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
};

}  // namespace engine
