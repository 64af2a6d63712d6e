#pragma once
// The base of every collision shape on a scene object. While it is enabled on an active object
// it takes part in the physics world of its engine: it blocks rigid bodies and casts, or, as a
// trigger, only reports what enters it. A collider belongs to the nearest enabled rigid body up
// its hierarchy and moves with it; without one it is static (it may still be moved by its
// transform, and the world follows at the next step).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine {

class RigidBody;
namespace internal {
class WorldCore;
}

class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger; }
    // May be changed at any time; the world rebuilds the collider at once.
    void SetIsTrigger(bool trigger);

    // The body this collider moves with; null for a static collider.
    RigidBody* AttachedRigidBody() const;

    // The world-space box around the collider as it is now.
    virtual engine::Bounds Bounds() const = 0;
    // The point of the collider nearest to `position` (world space); `position` itself when it
    // lies inside.
    virtual Vec3 ClosestPoint(Vec3 position) const = 0;
    // The shape as it is in the world now (the physics world builds from this).
    virtual ColliderGeometry Geometry() const = 0;

protected:
    template <class T>
    static void DeclareColliderFields(FieldDeclarer<T>& fields) {
        fields.Add("isTrigger", &Collider::isTrigger);
    }

    void OnEnable() override;
    void OnDisable() override;
    // The world that holds this collider; null while it is disabled.
    internal::WorldCore* World() const { return _world; }
    // Subclasses call this after a size changes, so that casts see the new shape at once.
    void ShapeChanged();
    // Position, rotation and scale of a shape centred at `center` (local to the object).
    ColliderGeometry PlacedGeometry(ColliderShape shape, Vec3 center) const;
    // A capsule along local `axis` (0 = x, 1 = y, 2 = z): the radius follows the larger scale of
    // the two other axes, the height the scale of its own axis; never shorter than its two caps.
    ColliderGeometry CapsuleGeometry(Vec3 center, float radius, float height, int axis) const;

private:
    friend class internal::WorldCore;

    bool isTrigger = false;
    internal::WorldCore* _world = nullptr;  // the world that holds this collider; null while disabled
    int _worldSlot = -1;                    // its record there; below -1 while disabled: its kept record (WorldCore)
    Ref<RigidBody> _attachedBody;           // set by the world
};

}  // namespace engine
