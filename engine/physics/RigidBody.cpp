/*
 * Holds a body's settings and motion, and passes changes on to the WorldCore that simulates it.
 * _world decides the path: while it is set, velocities, forces and sleep are handled by the core;
 * while it is null, velocities live in the body's own fields and settings are just stored.
 * OnEnable enters the engine's world and OnDisable leaves it.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldCore.h"

namespace engine {

void RigidBody::SettingsChanged() {
    if (_world) _world->RefreshBody(*this);
}

void RigidBody::SetMass(float value) {
    // Keeps the mass above zero, since AddForce divides by it. A NaN fails the comparison and so
    // becomes 0.0001 too.
    mass = value > 0.0001f ? value : 0.0001f;
    SettingsChanged();
}

void RigidBody::SetDrag(float value) {
    drag = value > 0.0f ? value : 0.0f;
    SettingsChanged();
}

void RigidBody::SetAngularDrag(float value) {
    angularDrag = value > 0.0f ? value : 0.0f;
    SettingsChanged();
}

void RigidBody::SetUseGravity(bool value) {
    // An unchanged value returns early, which spares the world a needless refresh of the body.
    if (useGravity == value) return;
    useGravity = value;
    SettingsChanged();
}

void RigidBody::SetIsKinematic(bool value) {
    if (isKinematic == value) return;
    isKinematic = value;
    SettingsChanged();
}

void RigidBody::SetCollisionDetection(CollisionDetectionMode mode) {
    if (collisionDetection == mode) return;
    collisionDetection = mode;
    SettingsChanged();
}

void RigidBody::SetConstraints(int value) {
    if (constraints == value) return;
    constraints = value;
    SettingsChanged();
}

Vec3 RigidBody::Velocity() const { return _world ? _world->BodyVelocity(*this) : _velocity; }

void RigidBody::SetVelocity(Vec3 velocity) {
    if (_world) {
        _world->SetBodyVelocity(*this, velocity);
    } else {
        _velocity = velocity;
    }
}

Vec3 RigidBody::AngularVelocity() const { return _world ? _world->BodyAngularVelocity(*this) : _angularVelocity; }

void RigidBody::SetAngularVelocity(Vec3 velocity) {
    if (_world) {
        _world->SetBodyAngularVelocity(*this, velocity);
    } else {
        _angularVelocity = velocity;
    }
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic) return;
    if (_world) {
        _world->AddBodyForce(*this, force, mode);
        return;
    }
    // Out of the world only the instantaneous kinds can take effect.
    if (mode == ForceMode::Impulse) _velocity += force / mass;
    // Force and Acceleration need a step to act over, so they are dropped here. With mass 2, an
    // impulse of (4, 0, 0) adds (2, 0, 0) to the kept velocity, while a velocity change of (4, 0,
    // 0) adds all of it.
    if (mode == ForceMode::VelocityChange) _velocity += force;
}

void RigidBody::MovePosition(Vec3 position) {
    GetTransform().SetPosition(position);
    // The move itself goes through the transform, which the world follows at its next step or
    // SyncTransforms; the wake-up alone is sent to the core directly.
    WakeUp();
}

void RigidBody::MoveRotation(Quat rotation) {
    GetTransform().SetRotation(rotation);
    WakeUp();
}

// A body outside the world counts as awake.
bool RigidBody::IsSleeping() const { return _world && _world->IsBodySleeping(*this); }

void RigidBody::WakeUp() {
    if (_world) _world->WakeBody(*this);
}

void RigidBody::OnEnable() { internal::WorldCore::Of(PhysicsWorld::Of(GetEngine())).AddBody(*this); }

void RigidBody::OnDisable() {
    if (_world) _world->RemoveBody(*this);
}

void RigidBody::DeclareFields(FieldDeclarer<RigidBody>& fields) {
    // The lower limits repeat those in SetMass, SetDrag and SetAngularDrag, so change them
    // together.
    fields.Add("mass", &RigidBody::mass).Min(0.0001);
    fields.Add("drag", &RigidBody::drag).Min(0);
    fields.Add("angularDrag", &RigidBody::angularDrag).Min(0);
    fields.Add("useGravity", &RigidBody::useGravity);
    fields.Add("isKinematic", &RigidBody::isKinematic);
    fields.Add("collisionDetection", &RigidBody::collisionDetection).EnumNames({"Discrete", "Continuous"});
    fields.Add("constraints", &RigidBody::constraints);
}

}  // namespace engine
