#pragma once
// The physics of one engine: the bodies and colliders of its live scene, stepped in the frame's
// fixed steps. Each step it
//   1. follows the transforms that changed since the last step: static colliders and kinematic
//      bodies that were moved, dynamic bodies that were placed, colliders whose trigger flag,
//      layer or body changed (what stayed put costs nothing);
//   2. steps the simulation (gravity, forces, contacts, continuous collision);
//   3. writes the poses of dynamic bodies back into their transforms;
//   4. returns the contacts that began: trigger entry, once per overlap, when at least one of the
//      two colliders is a trigger and at least one side has a rigid body or is a character
//      controller; collision when two solid colliders start touching and one of them belongs to
//      a dynamic body. They come in one order on every run (by the colliders' instance ids).
// In the engine's frame, FixedStep steps and then hands the reports to ContactDelivery.
// Casts see the poses of the last step (SyncTransforms catches up at once). Components reach the
// world through Of(engine), which adds it on first use.
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/ContactReport.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Engine;
class Collider;
class SceneObject;

namespace internal {
class WorldCore;
}

class PhysicsWorld : public EngineSystem {
public:
    static constexpr SystemOrder ORDER = SystemOrder::Physics;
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
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // The first collider on the line from `start` to `end`.
    std::optional<RaycastHit> Linecast(Vec3 start, Vec3 end, unsigned layerMask = DEFAULT_RAYCAST_LAYERS,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // The colliders that `receiver` is in contact with: every contact of a collider whose reports
    // reach it (its own, and those that move with its body) that began at an earlier step and has
    // not ended since, whether its report was heard or not. A trigger entry is not reported again
    // while its contact lasts, so this is how a component learns of an overlap that began before
    // it cared (before a player became invincible, say). As of the last step; by instance id, each
    // collider once.
    std::vector<Collider*> TouchingColliders(const SceneObject& receiver) const;
    // Makes the world follow every transform now, rather than at the next step.
    void SyncTransforms();

    // One step of `step` seconds (1 to 3 above), with no hook called: the contacts that began in it.
    // The list is the world's own, reused by the next step (so a warm step allocates nothing).
    const std::vector<ContactReport>& Step(float step);
    // Whether the collider takes part in this world now: enabled here and not being destroyed.
    // A report whose collider no longer does is not delivered.
    bool Holds(const Collider& collider) const;

    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;

    // EngineSystem: Step, then the reports go to the components concerned.
    void FixedStep(float step) override;
    void OnComponentRemoved(Component& component) override;

private:
    friend class internal::WorldCore;  // WorldCore::Of reaches the core of a world

    std::unique_ptr<internal::WorldCore> _core;
    bool _queriesHitTriggers = true;
};

}  // namespace engine
