#pragma once
// The engine side of a physics world: the Bullet world, the records of every collider and body
// it holds, and how they follow their transforms. The physics components call into it (adding,
// removing and rebuilding themselves, reading and setting a body's motion); game code never sees
// it: it reaches physics through PhysicsWorld and the components.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/physics/ContactReport.h"
#include "engine/physics/internal/ContactScan.h"
#include "engine/physics/internal/DynamicsWorld.h"
#include "engine/physics/internal/PhysicsRecords.h"
#include "engine/physics/internal/TriggerDispatcher.h"

namespace engine {
class PhysicsWorld;
enum class ForceMode;
}  // namespace engine

namespace engine::internal {

class WorldCore {
public:
    WorldCore();
    ~WorldCore();
    WorldCore(const WorldCore&) = delete;
    WorldCore& operator=(const WorldCore&) = delete;

    static WorldCore& Of(PhysicsWorld& world);

    Vec3 Gravity() const { return _gravity; }
    void SetGravity(Vec3 gravity);
    const LayerMasks& Masks() const { return _masks; }
    // Sets one cell of the matrix (both ways) and pairs every object anew under it.
    void SetLayersCollide(int layerA, int layerB, bool collide);

    // ---- The physics components ----
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshCollider(Collider& collider);    // size, shape or trigger flag changed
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
    // Whether the collider takes part here now: enabled in this world and not being destroyed.
    bool Holds(const Collider& collider) const;

    // ---- Stepping ----
    // Catches up with every transform that changed since it was last followed, and with colliders
    // whose trigger flag, layer or body changed. `stepping`: before a step of `step` seconds (the
    // motion of kinematic bodies becomes their velocity); otherwise only a catch-up for casts.
    void Follow(bool stepping, float step);
    // Simulates `step` seconds and writes the poses of dynamic bodies back into their transforms.
    void Simulate(float step);
    const std::vector<ContactReport>& BeginningContacts();
    // The colliders in a begun contact, lasting as of the last step, with a collider whose reports
    // reach `receiver` (on it, or moving with a body on it): by instance id, each once.
    std::vector<Collider*> TouchingColliders(const SceneObject& receiver) const;

    // ---- Queries ----
    const ColliderRecord& RecordOf(const Collider& c) const;
    BodyRecord& RecordOf(const RigidBody& b) const;
    bool Owns(const Collider& c) const;
    const btCollisionWorld& Bullet() const { return _world; }
    btCollisionWorld& Bullet() { return _world; }
    const btDbvtBroadphase& Broadphase() const { return _broadphase; }
    std::size_t ColliderCount() const { return _colliders.size(); }
    std::size_t BodyCount() const { return _bodies.size(); }
    // Records kept for disabled colliders and bodies.
    std::size_t KeptCount() const { return _spareColliders.size() + _spareBodies.size(); }

private:
    // Pairing rules, asked by the broadphase when two objects' boxes overlap.
    bool ShouldPair(const btBroadphaseProxy* a, const btBroadphaseProxy* b) const;
    ColliderRecord& MutableRecordOf(const Collider& c) const;
    BodyRecord* FindBody(const Collider& collider) const;
    void Build(ColliderRecord& rec);
    void Unbuild(ColliderRecord& rec);
    void Rebuild(ColliderRecord& rec, bool forgetContacts);
    void AddOwnObject(ColliderRecord& rec);
    void AddToBullet(ColliderRecord& rec);
    void AddToBullet(BodyRecord& body);
    void RemoveRigid(BodyRecord& body);
    void RebuildBody(BodyRecord& body);
    void MarkDirty(BodyRecord& body);
    void FlushBodies();
    void RefilterAll();
    // Takes the record that `component` left in `spares` when it was disabled; null when there is none.
    template <class Record, class C>
    static std::unique_ptr<Record> TakeSpare(std::vector<std::unique_ptr<Record>>& spares, C& component);
    // Keeps the record of a component just disabled, unless it is going for good. Records of
    // components destroyed while disabled are found by their Ref and freed, two for every one kept,
    // so that the list never outgrows the disabled components that are still there.
    template <class Record, class C>
    static void KeepSpare(std::vector<std::unique_ptr<Record>>& spares, std::size_t& sweep, std::unique_ptr<Record> record, C& component);
    // Colliders on `object` and below that should move with another body now (one just enabled).
    void TakeCollidersBelow(const SceneObject& object);
    void FollowBody(BodyRecord& body, bool stepping, float step);
    void Follow(ColliderRecord& rec, bool stepping);
    void WriteBack();

    struct Filter : btOverlapFilterCallback {
        const WorldCore* core = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override { return core->ShouldPair(p0, p1); }
    };

    LayerMasks _masks;
    Vec3 _gravity{0.0f, -9.81f, 0.0f};
    btDefaultCollisionConfiguration _configuration;
    TriggerDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    DynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    Filter _filter;
    std::vector<std::unique_ptr<ColliderRecord>> _colliders;
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    // Records of disabled components, with their Bullet objects, kept for when they are enabled
    // again: a warm pool of bullets leaves and re-enters the world without allocating.
    std::vector<std::unique_ptr<ColliderRecord>> _spareColliders;
    std::vector<std::unique_ptr<BodyRecord>> _spareBodies;
    std::size_t _sweepColliders = 0;  // where the next look for records of destroyed components starts
    std::size_t _sweepBodies = 0;
    std::vector<ColliderRecord*> _detached;  // scratch of RemoveBody
    std::vector<BodyRecord*> _dirtyBodies;   // to rebuild; a list, so that adding one collider is not O(bodies)
    ContactScan _contacts;
    std::uint32_t _followPass = 0;
    std::size_t _bodiesFollowed = 0;  // in the current pass
    bool _warnedConcaveOnBody = false;
};

}  // namespace engine::internal
