// The floor under BM_PhysicsStep: the same stress scene (PhysicsStressScene.h) on bare Bullet, with
// the least work that gives the same trigger entries, and nothing of the engine's between: no
// components or transforms, no records. Bullet as it comes (its default broadphase settings, a
// collision world, since nothing in the scene is dynamic), the layer matrix as Bullet's group and
// mask bits, the walkers moved by the same collide-and-slide over Bullet's convex sweeps, and the
// entries found by comparing each step's contact manifolds with the last step's. Its
// "entries_checked" equals BM_PhysicsStep's when both give the same reports. (At 5,000 bullets a
// step or two differ by one entry: Bullet keeps a contact point after a bullet has left through
// the far side of what it entered, or drops one that moved sideways, where the engine goes by
// how far apart the two shapes are.)
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "PhysicsStressScene.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/internal/CollideAndSlide.h"

namespace {

using bench::StressScene;
using engine::Vec3;

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Who pairs with whom. Walkers sweep against boxes and one another (SWEEP) without being paired
// with them, since solid pairs without a dynamic body report nothing.
enum Group : int { BOX = 1, WALKER = 2, AREA = 4, BULLET = 8, SWEEP = 16 };

// A walker's sweep: the first box or other walker its capsule meets.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), _self(self) {
        m_collisionFilterGroup = SWEEP;
        m_collisionFilterMask = BOX | WALKER;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != _self && ClosestConvexResultCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject* _self;
};

// What a walker's capsule overlaps: the deepest penetration into a box or another walker.
class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const btCollisionObject* probe, const btCollisionObject* self) : _probe(probe), _self(self) {
        m_collisionFilterGroup = SWEEP;
        m_collisionFilterMask = BOX | WALKER;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != _self && ContactResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper*, int,
                             int) override {
        const float distance = point.getDistance();
        if (distance >= 0.0f || -distance <= depth) return 0;
        depth = -distance;
        // Bullet's normal points from B to A; the probe leaves along it when it is A.
        normal = w0->getCollisionObject() == _probe ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0;
    }
    float depth = 0.0f;
    btVector3 normal;

private:
    const btCollisionObject* _probe;
    const btCollisionObject* _self;
};

struct FloorLevel {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    btCapsuleShape walkerShape{StressScene::WALKER_RADIUS, StressScene::WALKER_HEIGHT - 2 * StressScene::WALKER_RADIUS};
    btSphereShape areaShape{StressScene::DETECTION_RADIUS};
    btSphereShape bulletShape{StressScene::BULLET_RADIUS};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    struct Walker {
        btCollisionObject* body;
        btCollisionObject* area;
        Vec3 position;
        float direction;
        bool placed = false;  // pushed out of what it was put into
    };
    std::vector<Walker> walkers;
    struct Flying {
        btCollisionObject* object;
        StressScene::Shot shot;
    };
    std::vector<Flying> bullets;
    std::vector<std::uint64_t> touching;  // pairs of object numbers, sorted
    std::vector<std::uint64_t> now;
    int bulletEntries = 0;

    explicit FloorLevel(int bulletCount) {
        const StressScene plan = StressScene::Make(bulletCount);
        for (const StressScene::Box& b : plan.boxes) {
            shapes.push_back(std::make_unique<btBoxShape>(Bt(b.size * 0.5f)));
            Add(*shapes.back(), b.position, btCollisionObject::CF_STATIC_OBJECT, BOX, BULLET | SWEEP);
        }
        for (const StressScene::Walker& w : plan.walkers) {
            btCollisionObject& body = Add(walkerShape, w.position, btCollisionObject::CF_KINEMATIC_OBJECT, WALKER, AREA | BULLET | SWEEP);
            btCollisionObject& area =
                Add(areaShape, w.position, btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE, AREA,
                    WALKER | BULLET);
            walkers.push_back({&body, &area, w.position, w.direction});
        }
        for (const StressScene::Shot& shot : plan.bullets) {
            btCollisionObject& bullet =
                Add(bulletShape, shot.position, btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE, BULLET,
                    BOX | WALKER | AREA);
            bullets.push_back({&bullet, shot});
        }
        FindEntries();  // pairs formed once, as in a level under way
        bulletEntries = 0;
    }

    btCollisionObject& Add(btCollisionShape& shape, Vec3 position, int flags, int group, int mask) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setCollisionFlags(flags);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(position)));
        if (flags & btCollisionObject::CF_KINEMATIC_OBJECT) object->forceActivationState(DISABLE_DEACTIVATION);
        object->setUserIndex(static_cast<int>(objects.size()));
        object->setUserIndex2(group);
        world.addCollisionObject(object.get(), group, mask);
        objects.push_back(std::move(object));
        return *objects.back();
    }

    void Step() {
        for (Flying& b : bullets) {
            StressScene::Fly(b.shot);
            b.object->getWorldTransform().setOrigin(Bt(b.shot.position));
        }
        for (Walker& w : walkers) Walk(w);
        FindEntries();
    }

    // As the character controller moves: collide and slide, and the capsule's box at once, so that
    // the walkers after it sweep against where it is now.
    void Walk(Walker& w) {
        if (!w.placed) {
            w.position = PushedOut(w, w.position);
            w.placed = true;
        }
        auto sweep = [&](Vec3 from, Vec3 direction, float distance) -> std::optional<engine::internal::SlideHit> {
            const Vec3 unit = direction.Normalized();
            const btTransform start(btQuaternion::getIdentity(), Bt(from));
            const btTransform end(btQuaternion::getIdentity(), Bt(from + unit * distance));
            SweepCallback callback(start.getOrigin(), end.getOrigin(), w.body);
            world.convexSweepTest(&walkerShape, start, end, callback, 0.0f);
            if (!callback.hasHit()) return std::nullopt;
            Vec3 normal = FromBt(callback.m_hitNormalWorld).Normalized();
            if (Vec3::Dot(normal, unit) > 0.0f) normal = -normal;
            return engine::internal::SlideHit{callback.m_closestHitFraction * distance, normal};
        };
        const engine::internal::SlideResult slid =
            engine::internal::CollideAndSlide(w.position, StressScene::WalkMotion(w.direction), StressScene::WALKER_SKIN, sweep);
        const Vec3 end = PushedOut(w, slid.end);
        w.position = w.position + (end - w.position);
        w.body->getWorldTransform().setOrigin(Bt(w.position));
        world.updateSingleAabb(w.body);
        w.area->getWorldTransform().setOrigin(Bt(w.position));
        // A wall ahead (neither ground nor ceiling) turns it round.
        const float ground = std::cos(45.0f * engine::DEG_TO_RAD) - 1e-4f;
        for (int i = 0; i < slid.normalCount; ++i) {
            if (std::fabs(slid.normals[i].y) < ground) {
                w.direction = -w.direction;
                break;
            }
        }
    }

    Vec3 PushedOut(const Walker& w, Vec3 position) {
        for (int i = 0; i < 4; ++i) {
            btCollisionObject probe;
            probe.setCollisionShape(&walkerShape);
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(position)));
            PenetrationCallback callback(&probe, w.body);
            world.contactTest(&probe, callback);
            if (callback.depth <= 0.0f) break;
            position += FromBt(callback.normal).Normalized() * (callback.depth + StressScene::WALKER_SKIN);
        }
        return position;
    }

    // A pair begins when its shapes overlap and lasts while Bullet keeps contact points for it.
    void FindEntries() {
        world.performDiscreteCollisionDetection();
        now.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
            const int points = manifold.getNumContacts();
            if (points == 0) continue;
            float closest = manifold.getContactPoint(0).getDistance();
            for (int p = 1; p < points; ++p) closest = std::min(closest, manifold.getContactPoint(p).getDistance());
            const auto a = static_cast<std::uint32_t>(manifold.getBody0()->getUserIndex());
            const auto b = static_cast<std::uint32_t>(manifold.getBody1()->getUserIndex());
            const std::uint64_t key = (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
            const bool was = std::binary_search(touching.begin(), touching.end(), key);
            if (!was && closest > 0.0f) continue;
            now.push_back(key);
            if (was) continue;
            if ((manifold.getBody0()->getUserIndex2() | manifold.getBody1()->getUserIndex2()) & BULLET) ++bulletEntries;
        }
        std::sort(now.begin(), now.end());
        std::swap(touching, now);
    }
};

void BM_PhysicsStepFloor(benchmark::State& state) {
    const int bulletCount = static_cast<int>(state.range(0));
    {
        FloorLevel fresh(bulletCount);
        for (int i = 0; i < StressScene::CHECKED_STEPS; ++i) fresh.Step();
        state.counters["entries_checked"] = fresh.bulletEntries;
    }
    FloorLevel level(bulletCount);
    for (auto _ : state) level.Step();
    state.counters["entries_per_step"] = static_cast<double>(level.bulletEntries) / static_cast<double>(state.iterations());
    state.counters["per_bullet"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepFloor)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
