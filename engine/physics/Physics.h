#pragma once
// The physics of an engine, for code that has no world at hand: casts and the global settings.
// A light view over the engine's PhysicsWorld; make one where it is used.
#include <optional>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Engine;

class Physics {
public:
    static constexpr unsigned ALL_LAYERS = PhysicsWorld::ALL_LAYERS;
    // Every layer but "Ignore Raycast".
    static constexpr unsigned DEFAULT_RAYCAST_LAYERS = PhysicsWorld::DEFAULT_RAYCAST_LAYERS;
    static constexpr float INFINITE_DISTANCE = PhysicsWorld::INFINITE_DISTANCE;

    // The physics of `engine` (its world is added on first use): `Physics(GetEngine()).Linecast(...)`.
    explicit Physics(Engine& engine);

    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = INFINITE_DISTANCE,
                                      unsigned layerMask = DEFAULT_RAYCAST_LAYERS,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::optional<RaycastHit> Linecast(Vec3 start, Vec3 end, unsigned layerMask = DEFAULT_RAYCAST_LAYERS,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void SyncTransforms();

private:
    PhysicsWorld& _world;
};

}  // namespace engine
