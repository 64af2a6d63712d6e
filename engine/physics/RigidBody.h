#pragma once
// A body the physics world moves: dynamic (mass, gravity, forces and impulses, collisions) or
// kinematic (moved only by its transform, which the world follows; it still pushes dynamic bodies
// and takes part in triggers). The colliders on its object and below, up to the next body down,
// move with it.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace internal {
class WorldCore;
}

enum class ForceMode {
    Force = 0,           // newtons, spread over the next step
    Acceleration = 1,    // units per second², over the next step, whatever the mass
    Impulse = 2,         // an instantaneous change of momentum (mass × velocity)
    VelocityChange = 3,  // an instantaneous change of velocity, whatever the mass
};

enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,  // sweeps fast motion against what it would pass through within one step
};

class RigidBody : public Component {
public:
    // Bits of `constraints`: axes along which the body may not move or about which it may not turn.
    static constexpr int FREEZE_POSITION_X = 1 << 1;
    static constexpr int FREEZE_POSITION_Y = 1 << 2;
    static constexpr int FREEZE_POSITION_Z = 1 << 3;
    static constexpr int FREEZE_ROTATION_X = 1 << 4;
    static constexpr int FREEZE_ROTATION_Y = 1 << 5;
    static constexpr int FREEZE_ROTATION_Z = 1 << 6;
    static constexpr int FREEZE_POSITION = FREEZE_POSITION_X | FREEZE_POSITION_Y | FREEZE_POSITION_Z;
    static constexpr int FREEZE_ROTATION = FREEZE_ROTATION_X | FREEZE_ROTATION_Y | FREEZE_ROTATION_Z;

    static void DeclareFields(FieldDeclarer<RigidBody>& fields);

    float Mass() const { return mass; }
    void SetMass(float value);
    // Fraction of velocity lost per second, roughly (0: none).
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    CollisionDetectionMode CollisionDetection() const { return collisionDetection; }
    void SetCollisionDetection(CollisionDetectionMode mode);
    int Constraints() const { return constraints; }
    void SetConstraints(int value);

    // World units per second. A kinematic body reports how fast its transform moved last step.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    // Radians per second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);
    // Has no effect on a kinematic body.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

    // Moves the body (a kinematic body sweeps there in the next step; a dynamic one is placed).
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class internal::WorldCore;
    void SettingsChanged();

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    CollisionDetectionMode collisionDetection = CollisionDetectionMode::Discrete;
    int constraints = 0;

    // Motion kept while the body is out of the world (disabled); the world takes it on entry.
    Vec3 _velocity;
    Vec3 _angularVelocity;
    internal::WorldCore* _world = nullptr;  // the world that simulates this body; null while disabled
    int _worldSlot = -1;                    // its record there; below -1 while disabled: its kept record
};

}  // namespace engine
