#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/ShapeMath.h"

namespace engine {

void CapsuleCollider::SetCenter(Vec3 value) {
    center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction = axis;
    ShapeChanged();
}

ColliderGeometry CapsuleCollider::Geometry() const { return CapsuleGeometry(center, radius, height, direction); }

engine::Bounds CapsuleCollider::Bounds() const { return ShapeMath::CapsuleBounds(Geometry()); }

Vec3 CapsuleCollider::ClosestPoint(Vec3 position) const {
    return ShapeMath::ClosestPointOnCapsule(Geometry(), position);
}

}  // namespace engine
