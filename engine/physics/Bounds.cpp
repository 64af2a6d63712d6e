/*
 * Arithmetic for axis-aligned boxes stored as a centre and half sizes; operations that build or
 * grow a box go through its low and high corners and back, so the extents stay non-negative.
 */
#include "engine/physics/Bounds.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
}  // namespace

Bounds::Bounds(Vec3 centerValue, Vec3 size) : center(centerValue), extents(Abs(size) * 0.5f) {}

Bounds Bounds::FromMinMax(Vec3 min, Vec3 max) {
    // The corners are sorted per axis, so they may come in any order: x of 3 and 1 gives centre 2
    // and extent 1. The engine:: prefix is needed because the members Min() and Max() hide the
    // free functions.
    const Vec3 low = engine::Min(min, max);
    const Vec3 high = engine::Max(min, max);
    return Bounds((low + high) * 0.5f, high - low);
}

bool Bounds::Contains(Vec3 point) const {
    const Vec3 low = Min();
    const Vec3 high = Max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y && point.z >= low.z && point.z <= high.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    // Boxes overlap when, on every axis, the centres are no further apart than the two extents
    // together. Touching counts: centres 0 and 3 with extents 1 and 2 give 3 <= 3.
    const Vec3 d = Abs(center - other.center);
    const Vec3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

Vec3 Bounds::ClosestPoint(Vec3 point) const { return engine::Max(Min(), engine::Min(Max(), point)); }

void Bounds::Encapsulate(Vec3 point) { *this = FromMinMax(engine::Min(Min(), point), engine::Max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) { *this = FromMinMax(engine::Min(Min(), other.Min()), engine::Max(Max(), other.Max())); }

}  // namespace engine
