/*
 * Describes a capsule by centre, radius, height and axis, and derives its bounds and closest point
 * from the same world geometry, rebuilt at each call. A setter stores its value first and then
 * calls ShapeChanged(), so that the new shape is the one seen.
 */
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

// Height counts the caps, so radius 0.5 with height 2 at scale 1 leaves a straight part of 1.
ColliderGeometry CapsuleCollider::Geometry() const { return CapsuleGeometry(center, radius, height, direction); }

engine::Bounds CapsuleCollider::Bounds() const { return ShapeMath::CapsuleBounds(Geometry()); }

Vec3 CapsuleCollider::ClosestPoint(Vec3 position) const { return ShapeMath::ClosestPointOnCapsule(Geometry(), position); }

void CapsuleCollider::DeclareFields(FieldDeclarer<CapsuleCollider>& fields) {
    DeclareColliderFields(fields);
    fields.Add("center", &CapsuleCollider::center);
    fields.Add("radius", &CapsuleCollider::radius).Min(0);
    fields.Add("height", &CapsuleCollider::height).Min(0);
    // The limits match X_AXIS to Z_AXIS.
    fields.Add("direction", &CapsuleCollider::direction).Range(0, 2);
}

}  // namespace engine
