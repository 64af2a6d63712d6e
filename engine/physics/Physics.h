#pragma once
// The physics of the current engine, for code that has no world at hand: casts and the global
// settings. Each call goes to PhysicsWorld::Of(Engine::Current()).
#include <optional>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
public:
    static constexpr unsigned ALL_LAYERS = PhysicsWorld::ALL_LAYERS;
    // Every layer but "Ignore Raycast".
    static constexpr unsigned DEFAULT_RAYCAST_LAYERS = PhysicsWorld::DEFAULT_RAYCAST_LAYERS;
    static constexpr float INFINITE_DISTANCE = PhysicsWorld::INFINITE_DISTANCE;

    static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = INFINITE_DISTANCE,
                                             unsigned layerMask = DEFAULT_RAYCAST_LAYERS,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> Linecast(Vec3 start, Vec3 end, unsigned layerMask = DEFAULT_RAYCAST_LAYERS,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void SyncTransforms();

private:
    static PhysicsWorld& World();
};

}  // namespace engine
