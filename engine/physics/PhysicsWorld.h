#pragma once
// The physics of one engine: the bodies and colliders of its live scene, stepped in the frame's
// fixed steps. Each step it
//   1. follows the transforms: static colliders and kinematic bodies that were moved, dynamic
//      bodies that were placed, colliders whose size, trigger flag, layer or body changed;
//   2. steps the simulation (gravity, forces, contacts, continuous collision);
//   3. writes the poses of dynamic bodies back into their transforms;
//   4. reports the contacts that began: trigger entry, once per overlap, when at least one of the
//      two colliders is a trigger and at least one side has a rigid body or is a character
//      controller; collision when two solid colliders start touching and one of them belongs to
//      a dynamic body. A report goes to the components of each collider's own object and, where it
//      differs, of its body's object. A collider destroyed or disabled meanwhile is reported no more.
// Casts see the poses of the last step (SyncTransforms catches up at once). Components reach the
// world through Of(engine), which adds it on first use.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Engine;
class Collider;
class RigidBody;
enum class ForceMode;

class PhysicsWorld : public EngineSystem {
public:
    static constexpr unsigned ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr unsigned DEFAULT_RAYCAST_LAYERS = ~(1u << Layers::IGNORE_RAYCAST);
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world; made and added to the engine on first use.
    static PhysicsWorld& Of(Engine& engine);

    // World gravity, (0, -9.81, 0) unless set.
    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);
    // Whether casts meet triggers when they leave it to this setting (on by default).
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    // The layer collision matrix: colliders of two layers that ignore each other neither collide
    // nor report triggers, and character controllers pass through them. Every pair collides at first.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // The layers that `layer` collides with, as a mask.
    unsigned CollisionMask(int layer) const;

    // The first collider along the ray from `origin` in `direction` within `maxDistance`, among
    // the layers of `layerMask`. Colliders that hold the origin are not met.
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = INFINITE_DISTANCE,
                                      unsigned layerMask = DEFAULT_RAYCAST_LAYERS,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The first collider on the line from `start` to `end`.
    std::optional<RaycastHit> Linecast(Vec3 start, Vec3 end, unsigned layerMask = DEFAULT_RAYCAST_LAYERS,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Makes the world follow every transform now, rather than at the next step.
    void SyncTransforms();

    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;

    // ---- For the physics components themselves ----
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshCollider(Collider& collider);  // size, shape or trigger flag changed
    void ControllerMoved(Collider& controller);  // a character controller's transform moved
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void RefreshBody(RigidBody& body);  // mass, gravity, kinematic mode, drag or constraints changed
    Vec3 BodyVelocity(const RigidBody& body) const;
    void SetBodyVelocity(RigidBody& body, Vec3 velocity);
    Vec3 BodyAngularVelocity(const RigidBody& body) const;
    void SetBodyAngularVelocity(RigidBody& body, Vec3 velocity);
    void AddBodyForce(RigidBody& body, Vec3 force, ForceMode mode);
    bool IsBodySleeping(const RigidBody& body) const;
    void WakeBody(RigidBody& body);

    // Character controller support: sweeps and overlaps of a capsule against the solid colliders
    // that `mover` collides with (its layer, the matrix), leaving out `mover` and its children.
    struct SweepHit {
        float distance = 0.0f;  // along the sweep direction
        Vec3 point;
        Vec3 normal;            // unit, facing the mover
        Collider* collider = nullptr;
    };
    std::optional<SweepHit> SweepCapsule(const Collider& mover, const ColliderGeometry& capsule, Vec3 direction,
                                         float distance) const;
    struct Penetration {
        Vec3 normal;         // unit: moving the capsule this way frees it
        float depth = 0.0f;  // how far
        Collider* collider = nullptr;
    };
    std::optional<Penetration> DeepestPenetration(const Collider& mover, const ColliderGeometry& capsule) const;

    // EngineSystem
    void FixedStep(float step) override;
    void OnComponentRemoved(Component& component) override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    bool _queriesHitTriggers = true;
    std::array<unsigned, Layers::COUNT> _collisionMasks;
};

}  // namespace engine
