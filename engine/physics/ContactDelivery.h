#pragma once
// Hands a step's contact reports to the components concerned, in the order given: for each
// report, first the components of a's side, then those of b's. A side is the collider's own
// object and, where it differs, the object of the body it moves with. A trigger entry calls
// OnTriggerEntry(other collider); a collision calls OnCollision with the contact seen from that
// side. Components that are disabled, inactive, not yet created or being destroyed are skipped,
// and a report stops as soon as one of its colliders leaves the world (a handler destroyed or
// disabled it), so that nothing hears of a contact with something gone.
#include <vector>

#include "engine/physics/ContactReport.h"

namespace engine {

class PhysicsWorld;

class ContactDelivery {
public:
    static void Deliver(const PhysicsWorld& world, const std::vector<ContactReport>& reports);

private:
    static void DeliverToSide(const PhysicsWorld& world, const ContactReport& report, bool sideA);
};

}  // namespace engine
