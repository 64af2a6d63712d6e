#pragma once
// A triangle mesh in the object's own coordinates: `vertices`, and three indices into them per
// triangle. A convex mesh collides as the convex hull of its vertices and may move with any body;
// a non-convex one is exact but is meant for static scenery (on a rigid body it uses its hull).
// Triangles that name a missing vertex are left out.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    static void DeclareFields(FieldDeclarer<MeshCollider>& fields);

    const std::vector<Vec3>& Vertices() const { return vertices; }
    const std::vector<int>& Triangles() const { return triangles; }
    void SetMesh(std::vector<Vec3> meshVertices, std::vector<int> meshTriangles);
    bool Convex() const { return convex; }
    void SetConvex(bool value);

    // The vertices in world space, as the object is placed now.
    std::vector<Vec3> WorldVertices() const;

    engine::Bounds Bounds() const override;
    Vec3 ClosestPoint(Vec3 position) const override;
    ColliderGeometry Geometry() const override;

private:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    bool convex = false;
    std::uint32_t _version = 0;  // changes with every new mesh
};

}  // namespace engine
