/*
 * Computes closest points and axis-aligned bounds for the collider shapes, in world space and
 * without any stored state. The closest-point functions for solid shapes return the query point
 * itself when it lies inside. Capsules are reduced to a segment plus a radius, and a mesh is
 * searched triangle by triangle while a ray counts crossings to tell inside from outside. Index
 * lists should pass through ValidTriangles before they reach the mesh search.
 */
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Any value other than 0 or 2 gives the y axis.
Vec3 AxisVector(int axis) {
    switch (axis) {
        case 0: return Vec3::Right();
        case 2: return Vec3::Forward();
        default: return Vec3::Up();
    }
}

// Does the ray from `origin` along `direction` cross the triangle (in front of the origin)?
bool RayCrossesTriangle(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c) {
    constexpr float EPSILON = 1e-9f;
    const Vec3 e1 = b - a;
    const Vec3 e2 = c - a;
    const Vec3 p = Vec3::Cross(direction, e2);
    const float det = Vec3::Dot(e1, p);
    // Near zero, the ray is parallel to the triangle's plane or the triangle has almost no area,
    // and the division below would blow up. Both signs of det are accepted, so front and back
    // faces count alike, as the parity test needs.
    if (std::fabs(det) < EPSILON) return false;
    const float inv = 1.0f / det;
    const Vec3 s = origin - a;
    const float u = Vec3::Dot(s, p) * inv;
    // u and v are the hit point's weights for b and c; a negative one, or a sum above 1, puts the
    // hit outside the triangle.
    if (u < 0.0f || u > 1.0f) return false;
    const Vec3 q = Vec3::Cross(s, e1);
    const float v = Vec3::Dot(direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    return Vec3::Dot(e2, q) * inv > 0.0f;
}

}  // namespace

Vec3 ShapeMath::ClosestPointOnSegment(Segment segment, Vec3 point) {
    const Vec3 ab = segment.b - segment.a;
    const float lengthSquared = ab.SqrMagnitude();
    // Both ends coincide, as for a capsule no longer than its caps; dividing by the length would
    // fail.
    if (lengthSquared <= 0.0f) return segment.a;
    const float t = Clamp01(Vec3::Dot(point - segment.a, ab) / lengthSquared);
    return segment.a + ab * t;
}

// Region tests on the triangle's Voronoi regions: vertices, edges, then the face.
Vec3 ShapeMath::ClosestPointOnTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 p) {
    const Vec3 ab = b - a;
    const Vec3 ac = c - a;
    const Vec3 ap = p - a;
    const float d1 = Vec3::Dot(ab, ap);
    const float d2 = Vec3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vec3 bp = p - b;
    const float d3 = Vec3::Dot(ab, bp);
    const float d4 = Vec3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // vc at or below zero puts the point beyond edge ab, and d1 - d3 equals the squared length of
    // ab. With a = (0, 0, 0), b = (4, 0, 0), c = (0, 4, 0) and p = (1, -2, 0), d1 is 4 and d3 is
    // -12, so the fraction is 4 / 16 and the result (1, 0, 0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = Vec3::Dot(ab, cp);
    const float d6 = Vec3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float sum = va + vb + vc;
    if (sum == 0.0f) return a;  // degenerate triangle
    const float denom = 1.0f / sum;
    // Scaled by the sum, va, vb and vc become weights that add up to 1; a's weight is implied. In
    // the triangle above, p = (1, 1, 5) gives 128, 64 and 64, hence 0.25 of each edge and the
    // point (1, 1, 0).
    return a + ab * (vb * denom) + ac * (vc * denom);
}

Segment ShapeMath::CapsuleSegment(const ColliderGeometry& capsule) {
    // Takes one cap radius off each end: height 2 and radius 0.5 leave 0.5 either side of the
    // centre. A height below twice the radius gives zero, and the capsule acts as a sphere.
    const float half = std::max(0.0f, capsule.height * 0.5f - capsule.radius);
    const Vec3 axis = capsule.rotation * AxisVector(capsule.axis);
    return {capsule.position - axis * half, capsule.position + axis * half};
}

Vec3 ShapeMath::ClosestPointOnBox(const ColliderGeometry& box, Vec3 point) {
    const Vec3 local = box.rotation.Inverse() * (point - box.position);
    const Vec3 h = box.halfExtents;
    const Vec3 clamped{Clamp(local.x, -h.x, h.x), Clamp(local.y, -h.y, h.y), Clamp(local.z, -h.z, h.z)};
    // Clamping changed nothing, so the point is inside. Returning it as given avoids rounding from
    // the trip through the box's axes.
    if (clamped.x == local.x && clamped.y == local.y && clamped.z == local.z) return point;
    return box.position + box.rotation * clamped;
}

Vec3 ShapeMath::ClosestPointOnSphere(const ColliderGeometry& sphere, Vec3 point) {
    const Vec3 offset = point - sphere.position;
    const float distance = offset.Magnitude();
    // This also keeps a point at the centre, with distance zero, from reaching the division.
    if (distance <= sphere.radius) return point;
    return sphere.position + offset * (sphere.radius / distance);
}

Vec3 ShapeMath::ClosestPointOnCapsule(const ColliderGeometry& capsule, Vec3 point) {
    const Vec3 onAxis = ClosestPointOnSegment(CapsuleSegment(capsule), point);
    const Vec3 offset = point - onAxis;
    const float distance = offset.Magnitude();
    if (distance <= capsule.radius) return point;
    return onAxis + offset * (capsule.radius / distance);
}

Vec3 ShapeMath::ClosestPointOnMeshSurface(const std::vector<Vec3>& v, const std::vector<int>& triangles, Vec3 point) {
    // With no surface to search, the first vertex stands in, or the query point when there are no
    // vertices either.
    if (triangles.empty()) return v.empty() ? point : v.front();
    // A skewed direction, so that the parity ray rarely runs exactly along an edge of a grid mesh.
    const Vec3 rayDirection = Vec3(0.5773f, 0.5774f, 0.5775f);
    int crossings = 0;
    Vec3 best = point;
    float bestDistance = std::numeric_limits<float>::infinity();
    // Adding to i, rather than subtracting from the unsigned size, keeps short lists from wrapping
    // round. An incomplete last triple is ignored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec3 a = v[static_cast<std::size_t>(triangles[i])];
        const Vec3 b = v[static_cast<std::size_t>(triangles[i + 1])];
        const Vec3 c = v[static_cast<std::size_t>(triangles[i + 2])];
        const Vec3 candidate = ClosestPointOnTriangle(a, b, c, point);
        const float distance = (candidate - point).SqrMagnitude();
        // Squared distances order the same as real ones and need no root. On a tie the earlier
        // triangle stays.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
        if (RayCrossesTriangle(point, rayDirection, a, b, c)) ++crossings;
    }
    // A ray leaving the inside of a closed surface crosses it an odd number of times, once for a
    // cube, while one from outside crosses an even number, such as 0 or 2.
    return crossings % 2 == 1 ? point : best;
}

Bounds ShapeMath::BoxBounds(const ColliderGeometry& box) {
    const Vec3 h = box.halfExtents;
    // Each world extent sums what the three rotated half-axes reach along it. A box with half
    // extents of 1 turned 45 degrees about z reaches about 0.707 + 0.707 = 1.414 along x.
    const Vec3 extents =
        Abs(box.rotation * Vec3::Right()) * h.x + Abs(box.rotation * Vec3::Up()) * h.y + Abs(box.rotation * Vec3::Forward()) * h.z;
    return Bounds(box.position, extents * 2.0f);
}

Bounds ShapeMath::SphereBounds(const ColliderGeometry& sphere) { return Bounds(sphere.position, Vec3::One() * (2.0f * sphere.radius)); }

Bounds ShapeMath::CapsuleBounds(const ColliderGeometry& capsule) {
    const Segment s = CapsuleSegment(capsule);
    const Vec3 r = Vec3::One() * capsule.radius;
    Bounds bounds = Bounds::FromMinMax(s.a - r, s.a + r);
    // The box around both end spheres also holds the part between them, because a box is convex.
    bounds.Encapsulate(Bounds::FromMinMax(s.b - r, s.b + r));
    return bounds;
}

Bounds ShapeMath::PointBounds(const std::vector<Vec3>& points) {
    if (points.empty()) return Bounds();
    // Starts at a real point; starting at the origin would stretch the bounds to include it.
    Bounds bounds(points.front(), Vec3::Zero());
    for (const Vec3& p : points) bounds.Encapsulate(p);
    return bounds;
}

std::vector<int> ShapeMath::ValidTriangles(const std::vector<int>& triangles, std::size_t vertexCount) {
    std::vector<int> valid;
    valid.reserve(triangles.size());
    auto ok = [vertexCount](int index) { return index >= 0 && static_cast<std::size_t>(index) < vertexCount; };
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        // One bad index drops the whole triple, which keeps the rest aligned in threes. With 4
        // vertices, (0, 1, 2) stays and (1, 2, 4) goes.
        if (ok(triangles[i]) && ok(triangles[i + 1]) && ok(triangles[i + 2])) {
            valid.insert(valid.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
        }
    }
    return valid;
}

}  // namespace engine
