/*
 * Holds a sphere in local terms and answers bounds and closest-point queries by building its
 * geometry on each call, so no cached shape can go stale here.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeMath.h"

namespace engine {

void SphereCollider::SetCenter(Vec3 value) {
    center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

ColliderGeometry SphereCollider::Geometry() const {
    ColliderGeometry g = PlacedGeometry(ColliderShape::Sphere, center);
    // The setter stores a negative radius as given, so the sign is dropped here: radius -0.5 with
    // scales 1, 3 and 2 gives 0.5 * 3 = 1.5.
    g.radius = std::fabs(radius) * std::max({g.scale.x, g.scale.y, g.scale.z});
    return g;
}

engine::Bounds SphereCollider::Bounds() const { return ShapeMath::SphereBounds(Geometry()); }

Vec3 SphereCollider::ClosestPoint(Vec3 position) const { return ShapeMath::ClosestPointOnSphere(Geometry(), position); }

void SphereCollider::DeclareFields(FieldDeclarer<SphereCollider>& fields) {
    DeclareColliderFields(fields);
    fields.Add("center", &SphereCollider::center);
    fields.Add("radius", &SphereCollider::radius).Min(0);
}

}  // namespace engine
