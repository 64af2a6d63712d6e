#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"

namespace engine {

PhysicsWorld& Physics::World() { return PhysicsWorld::Of(Engine::Current()); }

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                           QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Linecast(Vec3 start, Vec3 end, unsigned layerMask, QueryTriggerInteraction triggers) {
    return World().Linecast(start, end, layerMask, triggers);
}

Vec3 Physics::Gravity() { return World().Gravity(); }
void Physics::SetGravity(Vec3 gravity) { World().SetGravity(gravity); }
bool Physics::QueriesHitTriggers() { return World().QueriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { World().IgnoreLayerCollision(layerA, layerB, ignore); }
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return World().GetIgnoreLayerCollision(layerA, layerB); }
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace engine
