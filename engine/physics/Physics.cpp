/*
 * Forwards to the engine's one PhysicsWorld and keeps no settings of its own, so views of the same
 * engine share every change.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"

namespace engine {

// Making a view can add the world to the engine. The reference is kept, so a view must not outlive
// that world.
Physics::Physics(Engine& engine) : _world(PhysicsWorld::Of(engine)) {}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                           QueryTriggerInteraction triggers) const {
    return _world.Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Linecast(Vec3 start, Vec3 end, unsigned layerMask, QueryTriggerInteraction triggers) const {
    return _world.Linecast(start, end, layerMask, triggers);
}

Vec3 Physics::Gravity() const { return _world.Gravity(); }
void Physics::SetGravity(Vec3 gravity) { _world.SetGravity(gravity); }
bool Physics::QueriesHitTriggers() const { return _world.QueriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { _world.SetQueriesHitTriggers(hit); }
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { _world.IgnoreLayerCollision(layerA, layerB, ignore); }
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const { return _world.GetIgnoreLayerCollision(layerA, layerB); }
// Call between moving a transform and casting, or the cast meets the old pose.
void Physics::SyncTransforms() { _world.SyncTransforms(); }

}  // namespace engine
