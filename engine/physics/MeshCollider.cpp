/*
 * Keeps a mesh in object coordinates and answers queries about it in world space. The bounds and
 * closest-point queries first run every vertex through the object's current transform, so they
 * reflect the present pose and cost time in proportion to the vertex count. The physics world
 * instead gets pointers to the stored arrays, with a version number to tell their contents apart.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <utility>

#include "engine/physics/ShapeMath.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vec3> meshVertices, std::vector<int> meshTriangles) {
    vertices = std::move(meshVertices);
    triangles = std::move(meshTriangles);
    // The arrays keep their addresses when their contents are replaced, so the version is what
    // shows a new mesh. It rises before ShapeChanged, so geometry read from then on carries the
    // new number.
    ++_version;
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    convex = value;
    ShapeChanged();
}

std::vector<Vec3> MeshCollider::WorldVertices() const {
    std::vector<Vec3> world;
    world.reserve(vertices.size());
    const Transform& t = GetTransform();
    for (const Vec3& v : vertices) world.push_back(t.TransformPoint(v));
    return world;
}

ColliderGeometry MeshCollider::Geometry() const {
    ColliderGeometry g = PlacedGeometry(ColliderShape::Mesh, Vec3::Zero());
    g.vertices = &vertices;
    g.triangles = &triangles;
    g.convex = convex;
    g.meshVersion = _version;
    return g;
}

engine::Bounds MeshCollider::Bounds() const { return ShapeMath::PointBounds(WorldVertices()); }

Vec3 MeshCollider::ClosestPoint(Vec3 position) const {
    const std::vector<Vec3> world = WorldVertices();
    if (world.empty()) return GetTransform().Position();
    if (!convex) {
        // The surface routine indexes the vertices unchecked, so triples with a bad index must be
        // dropped first.
        return ShapeMath::ClosestPointOnMeshSurface(world, ShapeMath::ValidTriangles(triangles, world.size()), position);
    }
    // The hull, as the world collides with it: signed distance by GJK, EPA inside.
    btConvexHullShape hull;
    for (const Vec3& v : world) hull.addPoint(btVector3(v.x, v.y, v.z), false);
    hull.recalcLocalAabb();
    hull.setMargin(0);
    btGjkEpaSolver2::sResults results;
    btTransform identity;
    identity.setIdentity();
    const btScalar distance = btGjkEpaSolver2::SignedDistance(btVector3(position.x, position.y, position.z), 0, &hull, identity, results);
    // At zero or below, the point is on or inside the hull and is its own answer. The witness
    // point is read for a separated result only.
    if (distance <= 0 || results.status != btGjkEpaSolver2::sResults::Separated) return position;
    const btVector3& w = results.witnesses[0];
    return {w.x(), w.y(), w.z()};
}

void MeshCollider::DeclareFields(FieldDeclarer<MeshCollider>& fields) {
    DeclareColliderFields(fields);
    fields.Add("vertices", &MeshCollider::vertices);
    fields.Add("triangles", &MeshCollider::triangles);
    fields.Add("convex", &MeshCollider::convex);
}

}  // namespace engine
