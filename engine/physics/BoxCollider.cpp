/*
 * Turns a local centre and size into world geometry, computed anew at each call, from which the
 * bounds and the closest point are derived; the setters report each change through ShapeChanged().
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/ShapeMath.h"

namespace engine {

void BoxCollider::SetCenter(Vec3 value) {
    center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vec3 value) {
    size = value;
    ShapeChanged();
}

ColliderGeometry BoxCollider::Geometry() const {
    ColliderGeometry g = PlacedGeometry(ColliderShape::Box, center);
    // Needs the scale PlacedGeometry() has filled in. SetSize() accepts negative sizes, so the
    // magnitude is taken here: size (2, -4, 1) at scale (3, 1, 1) gives (3, 2, 0.5).
    g.halfExtents = Vec3::Scale({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}, g.scale) * 0.5f;
    return g;
}

engine::Bounds BoxCollider::Bounds() const { return ShapeMath::BoxBounds(Geometry()); }

Vec3 BoxCollider::ClosestPoint(Vec3 position) const { return ShapeMath::ClosestPointOnBox(Geometry(), position); }

void BoxCollider::DeclareFields(FieldDeclarer<BoxCollider>& fields) {
    DeclareColliderFields(fields);
    fields.Add("center", &BoxCollider::center);
    fields.Add("size", &BoxCollider::size).Min(0);
}

}  // namespace engine
