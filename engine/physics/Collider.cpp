/*
 * Ties a collider to its physics world and places its shape there. Enabling adds it to the
 * engine's world, disabling removes it, and a shape change in between refreshes its record. The
 * geometry helpers combine local dimensions with the object's transform.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/WorldCore.h"

namespace engine {

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    ShapeChanged();
}

RigidBody* Collider::AttachedRigidBody() const {
    // The world sets this reference, so it is read only while the world holds the collider.
    if (_world) return _attachedBody.Get();
    return nullptr;
}

void Collider::OnEnable() { internal::WorldCore::Of(PhysicsWorld::Of(GetEngine())).AddCollider(*this); }

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    // Without a world there is no record to refresh.
    if (_world) _world->RefreshCollider(*this);
}

ColliderGeometry Collider::PlacedGeometry(ColliderShape shape, Vec3 center) const {
    const Transform& t = GetTransform();
    ColliderGeometry g;
    g.shape = shape;
    // Most shapes sit on their object's origin; that costs no rotation.
    const bool atOrigin = center.x == 0.0f && center.y == 0.0f && center.z == 0.0f;
    g.position = atOrigin ? t.Position() : t.TransformPoint(center);
    g.rotation = t.Rotation();
    const Vec3 s = t.LossyScale();
    g.scale = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    return g;
}

ColliderGeometry Collider::CapsuleGeometry(Vec3 center, float radius, float height, int axis) const {
    ColliderGeometry g = PlacedGeometry(ColliderShape::Capsule, center);
    g.axis = std::clamp(axis, 0, 2);
    const float scales[3] = {g.scale.x, g.scale.y, g.scale.z};
    const float along = scales[g.axis];
    // The remainder wraps round to the two other axes: for y (1) they are 2 and 0.
    const float across = std::max(scales[(g.axis + 1) % 3], scales[(g.axis + 2) % 3]);
    g.radius = std::fabs(radius) * across;
    // With axis y, scale (2, 3, 1) and radius 0.5, the radius becomes 1; height 2 becomes 6, while
    // height 0.5 gives 1.5 and is raised to 2.
    g.height = std::max(std::fabs(height) * along, 2.0f * g.radius);
    return g;
}

}  // namespace engine
