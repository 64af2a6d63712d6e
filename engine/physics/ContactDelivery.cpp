/*
 * Turns each report into hook calls, once from a's side and once from b's. The two colliders are
 * looked up again before each component, because a hook may destroy or disable them, and the
 * world's Holds decides whether they still count. The component walk allows for handlers that add
 * or remove components midway.
 */
#include "engine/physics/ContactDelivery.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void ContactDelivery::Deliver(const PhysicsWorld& world, const std::vector<ContactReport>& reports) {
    for (const ContactReport& report : reports) {
        DeliverToSide(world, report, true);
        DeliverToSide(world, report, false);
    }
}

void ContactDelivery::DeliverToSide(const PhysicsWorld& world, const ContactReport& report, bool sideA) {
    const Ref<Collider>& selfRef = sideA ? report.a : report.b;
    const Ref<Collider>& otherRef = sideA ? report.b : report.a;
    const Ref<RigidBody>& selfBody = sideA ? report.bodyA : report.bodyB;
    const Ref<RigidBody>& otherBody = sideA ? report.bodyB : report.bodyA;
    auto alive = [&world](const Collider* c) { return c && world.Holds(*c); };
    if (!alive(selfRef.Get()) || !alive(otherRef.Get())) return;

    Ref<SceneObject> receivers[2] = {&selfRef->GetSceneObject(), nullptr};
    // A collider sitting on the body's own object leaves the second slot null, so that object is
    // not told twice.
    if (RigidBody* body = selfBody.Get(); body && &body->GetSceneObject() != &selfRef->GetSceneObject()) {
        receivers[1] = &body->GetSceneObject();
    }
    for (const Ref<SceneObject>& receiver : receivers) {
        SceneObject* object = receiver.Get();
        if (!object) continue;
        // By index over the count at the start: a handler may add components.
        const std::size_t count = object->Components().size();
        // The second bound covers a list that shrank during a hook. Index 0 gets no hook.
        for (std::size_t i = 1; i < count && i < object->Components().size(); ++i) {
            Collider* self = selfRef.Get();
            Collider* other = otherRef.Get();
            if (!alive(self) || !alive(other)) return;  // a handler took one of them away
            Component& component = *object->Components()[i];
            if (component.IsMarkedForDestruction() || !component.IsActiveAndEnabled() || !HookCaller::IsCreated(component)) {
                continue;
            }
            if (report.trigger) {
                HookCaller::TriggerEntry(component, *other);
                continue;
            }
            Collision collision;
            collision.collider = other;
            collision.rigidBody = otherBody.Get();
            collision.transform = &other->GetTransform();
            collision.thisCollider = self;
            collision.point = report.point;
            // normalOnB points from b to a, which is already other-to-receiver for a; b needs it
            // flipped. With (0, 1, 0), a gets (0, 1, 0) and b gets (0, -1, 0).
            collision.normal = sideA ? report.normalOnB : -report.normalOnB;
            // If a fell at (0, -5, 0) onto a still b, a sees (0, -5, 0) and b sees (0, 5, 0).
            collision.relativeVelocity = sideA ? report.velocityA - report.velocityB : report.velocityB - report.velocityA;
            HookCaller::Collide(component, collision);
        }
    }
}

}  // namespace engine
