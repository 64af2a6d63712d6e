#pragma once
// Finds the contacts that began in a step by comparing the step's touching pairs with the
// previous step's, and turns them into reports in one order for every run (by pair key, that is
// by the two colliders' instance ids).
//
// A contact begins at these separations: a trigger pair when the shapes really overlap, a solid
// pair when they touch within a hair (resting contacts hover around zero). A begun contact lasts
// while the shapes stay within the pair's breaking distance, as Bullet keeps contact points for a
// pair (two boxes: while they overlap), so that a resting or grazing pair is not reported again at
// every step. Trigger pairs come from the dispatcher's overlap tests, solid ones from Bullet's points.

#include <cstdint>
#include <vector>

#include "engine/physics/ContactReport.h"
#include "engine/physics/internal/DynamicsWorld.h"
#include "engine/physics/internal/PhysicsRecords.h"
#include "engine/physics/internal/TriggerDispatcher.h"

namespace engine::internal {

class ContactScan {
public:
    const std::vector<ContactReport>& BeginningContacts(const DynamicsWorld& world, const TriggerDispatcher& dispatcher,
                                                        const LayerMasks& masks);
    // The collider left or was rebuilt: a contact of it that comes back is a new one.
    void Forget(int colliderId);
    // The instance ids of the colliders whose begun contact with one of `ids` (sorted) lasts, as of
    // the last step: sorted, each once, none of `ids` itself.
    std::vector<int> PartnersOf(const std::vector<int>& ids) const;

private:
    struct Candidate {
        std::uint64_t key;
        ColliderRecord* a;  // the smaller instance id
        ColliderRecord* b;
        float distance;  // of the closest point (negative: overlap)
        Vec3 point;
        Vec3 normalOnB;
        int order;     // in the order met, which settles ties between manifolds of one pair
        bool trigger;  // either collider is a trigger
    };
    void Gather(const btPersistentManifold& manifold, const LayerMasks& masks);
    void Gather(const TriggerTouch& touch, const LayerMasks& masks);

    // Kept between steps so that a step allocates nothing once the scene has settled.
    std::vector<Candidate> _candidates;
    std::vector<const btPersistentManifold*> _predictive;  // sorted
    std::vector<std::uint64_t> _touching;                  // keys of begun contacts that last, sorted
    std::vector<std::uint64_t> _now;
    std::vector<ContactReport> _reports;  // the last step's, reused: no allocation once warm
};

}  // namespace engine::internal
