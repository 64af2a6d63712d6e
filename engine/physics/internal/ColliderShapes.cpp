/*
 * Turns a collider's stored geometry into the Bullet shape that stands for it. Boxes, spheres and
 * capsules are made straight from their sizes, while a mesh becomes a convex hull, a triangle tree
 * or an empty shape. The triangle tree reads vertex and index arrays held by the record, so they
 * must stay unchanged and in place while that shape is in use.
 */
#include "engine/physics/internal/ColliderShapes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/ShapeMath.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine::internal {

namespace {
constexpr float HULL_MARGIN = 0.001f;  // convex hulls grow by this (GJK wants a little)
}

std::unique_ptr<btConvexShape> CapsuleShape(const ColliderGeometry& g) {
    // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 passes 1. A height
    // below twice the radius passes 0, which leaves a sphere.
    const float cylinder = std::max(0.0f, g.height - 2.0f * g.radius);
    if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(g.radius, cylinder);
    if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(g.radius, cylinder);
    return std::make_unique<btCapsuleShape>(g.radius, cylinder);
}

void BuildShape(ColliderRecord& rec, bool& warnedConcaveOnBody) {
    const ColliderGeometry& g = rec.geometry;
    rec.meshArrays.reset();
    rec.meshVertices.clear();
    rec.meshIndices.clear();
    std::unique_ptr<btCollisionShape> shape;
    switch (g.shape) {
        case ColliderShape::Box: shape = std::make_unique<btBoxShape>(ToBt(g.halfExtents)); break;
        case ColliderShape::Sphere: shape = std::make_unique<btSphereShape>(g.radius); break;
        case ColliderShape::Capsule: shape = CapsuleShape(g); break;
        case ColliderShape::Mesh: {
            RIPOSTE_ASSERT(g.vertices && g.triangles, "a mesh geometry without its arrays");
            const std::vector<Vec3>& vertices = *g.vertices;
            const std::vector<int> valid = ShapeMath::ValidTriangles(*g.triangles, vertices.size());
            // The first test notices dropped triangles, the second leftover indices: 7 indices
            // hold 6 in whole triangles, so even with all 6 valid the error is logged.
            if (valid.size() != g.triangles->size() - g.triangles->size() % 3 || g.triangles->size() % 3 != 0) {
                Log::Error("Mesh collider on '" + rec.collider->Name() +
                           "' has triangles that name missing vertices or an incomplete triangle; they are left out");
            }
            // Bullet's triangle tree shape is meant for geometry that doesn't move, so a mesh on a
            // body takes its hull even when not marked convex.
            const bool hull = g.convex || rec.body != nullptr;
            if (!g.convex && rec.body && !warnedConcaveOnBody) {
                warnedConcaveOnBody = true;
                Log::Warning("Non-convex mesh collider on '" + rec.collider->Name() +
                             "' moves with a rigid body; it collides as its convex hull");
            }
            // A hull needs only vertices, so a mesh without one valid triangle still collides if
            // it is convex or on a body.
            if (vertices.empty() || (!hull && valid.empty())) {
                shape = std::make_unique<btEmptyShape>();
            } else if (hull) {
                auto convex = std::make_unique<btConvexHullShape>();
                // The scale is baked into the points. Passing false puts off the bounds update,
                // which then runs once after the loop instead of at every point.
                for (const Vec3& v : vertices) convex->addPoint(ToBt(Vec3::Scale(v, g.scale)), false);
                convex->recalcLocalAabb();
                convex->setMargin(HULL_MARGIN);
                shape = std::move(convex);
            } else {
                rec.meshVertices.reserve(vertices.size() * 3);
                for (const Vec3& v : vertices) {
                    const Vec3 s = Vec3::Scale(v, g.scale);
                    rec.meshVertices.insert(rec.meshVertices.end(), {s.x, s.y, s.z});
                }
                rec.meshIndices = valid;
                // Bullet keeps these pointers and copies nothing, so both arrays are filled
                // completely first; growing one afterwards could move its memory and leave the
                // shape reading freed data.
                rec.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(rec.meshIndices.size() / 3), rec.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                    static_cast<int>(vertices.size()), rec.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
                shape = std::make_unique<btBvhTriangleMeshShape>(rec.meshArrays.get(), true);
            }
            break;
        }
    }
    // The shape leads back to its record by address, so the record must not move while the shape
    // exists.
    shape->setUserPointer(&rec);
    rec.shape = std::move(shape);
}

}  // namespace engine::internal
