#pragma once
// Closest points and bounds of the collider shapes, in world space. Pure geometry: colliders
// answer ClosestPoint and Bounds with these, without asking the physics world.
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine {

struct Segment {
    Vec3 a;
    Vec3 b;
};

class ShapeMath {
public:
    static Vec3 ClosestPointOnSegment(Segment segment, Vec3 point);
    static Vec3 ClosestPointOnTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 point);
    // The axis of a capsule between the centres of its two caps.
    static Segment CapsuleSegment(const ColliderGeometry& capsule);

    // The point of the box, sphere or capsule nearest to `point`; `point` itself when inside.
    static Vec3 ClosestPointOnBox(const ColliderGeometry& box, Vec3 point);
    static Vec3 ClosestPointOnSphere(const ColliderGeometry& sphere, Vec3 point);
    static Vec3 ClosestPointOnCapsule(const ColliderGeometry& capsule, Vec3 point);
    // The nearest point of a triangle soup; `point` itself when it lies inside the closed surface
    // (odd number of crossings along a fixed ray).
    static Vec3 ClosestPointOnMeshSurface(const std::vector<Vec3>& worldVertices, const std::vector<int>& triangles, Vec3 point);

    static Bounds BoxBounds(const ColliderGeometry& box);
    static Bounds SphereBounds(const ColliderGeometry& sphere);
    static Bounds CapsuleBounds(const ColliderGeometry& capsule);
    static Bounds PointBounds(const std::vector<Vec3>& worldPoints);

    // Triangles whose three indices name existing vertices (content may hold bad ones).
    static std::vector<int> ValidTriangles(const std::vector<int>& triangles, std::size_t vertexCount);
};

}  // namespace engine
