/*
 * Forwards the public physics calls to one owned WorldCore, adding a layer range check, the global
 * trigger setting for casts and the order of a step. In a frame FixedStep drives the run:
 * transforms are followed, the core simulates, and the contacts that began go to ContactDelivery.
 * Removed bodies and colliders are taken out of the core through OnComponentRemoved.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/internal/Queries.h"
#include "engine/physics/internal/WorldCore.h"

namespace engine {

namespace internal {
WorldCore& WorldCore::Of(PhysicsWorld& world) { return *world._core; }
}  // namespace internal

PhysicsWorld::PhysicsWorld() : _core(std::make_unique<internal::WorldCore>()) {}

// Defined here, where WorldCore is a complete type: the header just forward-declares it, and
// unique_ptr cannot delete an incomplete type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Engine& engine) { return engine.GetOrAddSystem<PhysicsWorld>(); }

Vec3 PhysicsWorld::Gravity() const { return _core->Gravity(); }

void PhysicsWorld::SetGravity(Vec3 gravity) { _core->SetGravity(gravity); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::COUNT || layerB < 0 || layerB >= Layers::COUNT) {
        Log::Error("IgnoreLayerCollision: layers are numbered 0 to 31");
        return;
    }
    _core->SetLayersCollide(layerA, layerB, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !internal::LayersCollide(_core->Masks(), layerA, layerB);
}

unsigned PhysicsWorld::CollisionMask(int layer) const { return internal::MaskOf(_core->Masks(), layer); }

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                                QueryTriggerInteraction triggers) const {
    // An explicit Ignore or Collide wins over the world's setting: Ignore gives false even while
    // _queriesHitTriggers is on.
    const bool hitTriggers =
        triggers == QueryTriggerInteraction::Collide || (triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
    return internal::CastRay(*_core, origin, direction, maxDistance, layerMask, hitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::Linecast(Vec3 start, Vec3 end, unsigned layerMask, QueryTriggerInteraction triggers) const {
    const float length = Vec3::Distance(start, end);
    // A line this short has no usable direction. Otherwise its length becomes the reach: from (0,
    // 0, 0) to (0, 0, 5) the ray runs along (0, 0, 5) for at most 5 units.
    if (length <= NORMALIZE_EPSILON) return std::nullopt;
    return Raycast(start, end - start, length, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::TouchingColliders(const SceneObject& receiver) const { return _core->TouchingColliders(receiver); }

void PhysicsWorld::SyncTransforms() { _core->Follow(false, 0.0f); }

const std::vector<ContactReport>& PhysicsWorld::Step(float step) {
    // Following comes first so that the simulation starts from the transforms as they stand now;
    // in the other order, moves would count one step late.
    _core->Follow(true, step);
    _core->Simulate(step);
    return _core->BeginningContacts();
}

bool PhysicsWorld::Holds(const Collider& collider) const { return _core->Holds(collider); }

std::size_t PhysicsWorld::ColliderCount() const { return _core->ColliderCount(); }
std::size_t PhysicsWorld::BodyCount() const { return _core->BodyCount(); }

// Step finishes before delivery begins. The reports are a reference to the world's own list, so no
// handler may step this world while they are being delivered.
void PhysicsWorld::FixedStep(float step) { ContactDelivery::Deliver(*this, Step(step)); }

void PhysicsWorld::OnComponentRemoved(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        _core->RemoveCollider(*collider);
    } else if (auto* body = dynamic_cast<RigidBody*>(&component)) {
        _core->RemoveBody(*body);
    }
}

}  // namespace engine
