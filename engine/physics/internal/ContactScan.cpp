#include "engine/physics/internal/ContactScan.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "engine/physics/internal/BulletMath.h"

namespace engine::internal {

namespace {
constexpr float TRIGGER_BEGIN_DISTANCE = 0.0f;
constexpr float COLLISION_BEGIN_DISTANCE = 0.01f;

// Settled while the records are at hand: a pair that can never be reported is dropped.
bool Reportable(const ColliderRecord& a, const ColliderRecord& b, const LayerMasks& masks) {
    const bool reportable =
        a.trigger || b.trigger ? (a.Moving() || b.Moving()) : ((a.body && !a.body->kinematic) || (b.body && !b.body->kinematic));
    return reportable && LayersCollide(masks, a.layer, b.layer);
}
}  // namespace

// One candidate per collider pair of the manifold (a compound body's manifold may hold points of
// several of its parts) that may be reported at all, at its closest point.
void ContactScan::Gather(const btPersistentManifold& manifold, const LayerMasks& masks) {
    const btCollisionObject* o0 = manifold.getBody0();
    const btCollisionObject* o1 = manifold.getBody1();
    const std::size_t first = _candidates.size();
    const int points = manifold.getNumContacts();
    for (int p = 0; p < points; ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        ColliderRecord* a = ColliderAt(o0, point.m_index0);
        ColliderRecord* b = ColliderAt(o1, point.m_index1);
        if (!a || !b || a == b || !Reportable(*a, *b, masks)) continue;
        const bool trigger = a->trigger || b->trigger;
        Vec3 normalOnB = FromBt(point.m_normalWorldOnB);
        if (a->id > b->id) {
            std::swap(a, b);
            normalOnB = -normalOnB;
        }
        const std::uint64_t key = PairKey(a->id, b->id);
        const float distance = point.getDistance();
        const Vec3 middle = FromBt((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f);
        // At most four points a manifold: a short walk over this manifold's own candidates.
        auto same = std::find_if(_candidates.begin() + static_cast<std::ptrdiff_t>(first), _candidates.end(),
                                 [key](const Candidate& c) { return c.key == key; });
        if (same == _candidates.end()) {
            _candidates.push_back({key, a, b, distance, middle, normalOnB, static_cast<int>(_candidates.size()), trigger});
        } else if (distance < same->distance) {
            same->distance = distance;
            same->point = middle;
            same->normalOnB = normalOnB;
        }
    }
}

// A trigger pair has no contact points: the dispatcher found it within reach.
void ContactScan::Gather(const TriggerTouch& touch, const LayerMasks& masks) {
    ColliderRecord* a = ColliderAt(touch.a, touch.partA);
    ColliderRecord* b = ColliderAt(touch.b, touch.partB);
    if (!a || !b || a == b || !Reportable(*a, *b, masks)) return;
    if (a->id > b->id) std::swap(a, b);
    _candidates.push_back({PairKey(a->id, b->id), a, b, touch.gap, Vec3::Zero(), Vec3::Zero(), static_cast<int>(_candidates.size()), true});
}

const std::vector<ContactReport>& ContactScan::BeginningContacts(const DynamicsWorld& world, const TriggerDispatcher& dispatcher,
                                                                 const LayerMasks& masks) {
    // Speculative contacts of continuous collision are not touches; there are none unless a fast
    // body moved, so the list is usually empty and never searched.
    const auto& predictive = world.PredictiveManifolds();
    _predictive.clear();
    for (int i = 0; i < predictive.size(); ++i) _predictive.push_back(predictive[i]);
    std::sort(_predictive.begin(), _predictive.end());

    _candidates.clear();
    const int manifoldCount = dispatcher.getNumManifolds();
    // Each manifold leads to two Bullet objects and on to their records: fetch the three levels
    // at three distances ahead, so that each level is in memory by the time the next one is read.
    const int ahead = static_cast<int>(PREFETCH_AHEAD);
    for (int m = 0; m < manifoldCount; ++m) {
        if (m + 3 * ahead < manifoldCount) Prefetch(dispatcher.getManifoldByIndexInternal(m + 3 * ahead));
        if (m + 2 * ahead < manifoldCount) {
            const btPersistentManifold* later = dispatcher.getManifoldByIndexInternal(m + 2 * ahead);
            Prefetch(later->getBody0());
            Prefetch(later->getBody1());
        }
        if (m + ahead < manifoldCount) {
            const btPersistentManifold* next = dispatcher.getManifoldByIndexInternal(m + ahead);
            Prefetch(next->getBody0()->getUserPointer());
            Prefetch(next->getBody1()->getUserPointer());
        }
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() == 0) continue;
        if (!_predictive.empty() && std::binary_search(_predictive.begin(), _predictive.end(), manifold)) continue;
        Gather(*manifold, masks);
    }
    for (const TriggerTouch& touch : dispatcher.Touches()) Gather(touch, masks);
    // By key, so that reports come in one order on every run and the old list is met in one walk;
    // should two manifolds name one pair, the first one met comes first.
    std::sort(_candidates.begin(), _candidates.end(),
              [](const Candidate& x, const Candidate& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });

    _now.clear();
    std::vector<ContactReport>& reports = _reports;
    reports.clear();
    std::size_t old = 0;
    for (std::size_t i = 0; i < _candidates.size(); ++i) {
        Candidate c = _candidates[i];
        // One per pair: the closest point of all its candidates.
        while (i + 1 < _candidates.size() && _candidates[i + 1].key == c.key) {
            ++i;
            if (_candidates[i].distance < c.distance) c = _candidates[i];
        }
        const bool trigger = c.trigger;
        while (old < _touching.size() && _touching[old] < c.key) ++old;
        const bool was = old < _touching.size() && _touching[old] == c.key;
        const float begin = trigger ? TRIGGER_BEGIN_DISTANCE : COLLISION_BEGIN_DISTANCE;
        if (!was && c.distance > begin) continue;
        _now.push_back(c.key);
        if (was) continue;
        ContactReport report;
        report.trigger = trigger;
        report.a = c.a->collider;
        report.b = c.b->collider;
        report.bodyA = c.a->body ? c.a->body->body : nullptr;
        report.bodyB = c.b->body ? c.b->body->body : nullptr;
        report.point = c.point;
        report.normalOnB = c.normalOnB;
        report.velocityA = c.a->body ? c.a->body->velocityBeforeStep : Vec3::Zero();
        report.velocityB = c.b->body ? c.b->body->velocityBeforeStep : Vec3::Zero();
        reports.push_back(report);
    }
    std::swap(_touching, _now);  // sorted and unique: built from the sorted, merged candidates
    return reports;
}

void ContactScan::Forget(int colliderId) {
    const auto id = static_cast<std::uint32_t>(colliderId);
    std::erase_if(_touching,
                  [id](std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id; });
}

std::vector<int> ContactScan::PartnersOf(const std::vector<int>& ids) const {
    auto listed = [&ids](int id) { return std::binary_search(ids.begin(), ids.end(), id); };
    std::vector<int> partners;
    for (const std::uint64_t key : _touching) {
        const int low = static_cast<int>(static_cast<std::uint32_t>(key >> 32));
        const int high = static_cast<int>(static_cast<std::uint32_t>(key));
        const bool hasLow = listed(low);
        if (hasLow == listed(high)) continue;  // neither, or two of the asker's own
        partners.push_back(hasLow ? high : low);
    }
    std::sort(partners.begin(), partners.end());
    partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
    return partners;
}

}  // namespace engine::internal
