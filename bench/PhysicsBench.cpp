// Speed of one physics step in a busy level: kinematic trigger bullets flying among static boxes
// and walking character controllers with their detection areas, with every trigger entry delivered.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "PhysicsStressScene.h"

namespace {

using bench::StressScene;

// Counts the entries a bullet is told about, as the game's bullet would look at each.
class EntryCounter : public engine::Component {
public:
    int entries = 0;

protected:
    void OnTriggerEntry(engine::Collider&) override { ++entries; }
};

struct Level {
    engine::Engine engine;
    engine::PhysicsWorld* world = nullptr;
    struct Flying {
        engine::Transform* transform;
        StressScene::Shot shot;  // the bullet's own record of where it is, as the game's bullet keeps it
    };
    std::vector<Flying> bullets;
    std::vector<EntryCounter*> counters;
    std::vector<engine::CharacterController*> walkers;
    std::vector<float> walkDirections;

    explicit Level(int bulletCount) {
        engine::Log::SetEcho(false);
        const StressScene plan = StressScene::Make(bulletCount);
        engine.ActiveScene().Activate();
        engine::Scene& scene = engine.ActiveScene();
        world = &engine::PhysicsWorld::Of(engine);
        // Bullets fly on a layer of their own that ignores itself, as a level sets them up: they
        // pass through one another and meet only the boxes, the enemies and their detection areas.
        world->IgnoreLayerCollision(StressScene::BULLET_LAYER, StressScene::BULLET_LAYER);

        for (const StressScene::Box& b : plan.boxes) {
            auto& box = scene.CreateObject("Box");
            box.GetTransform().SetPosition(b.position);
            box.AddComponent<engine::BoxCollider>().SetSize(b.size);
        }
        for (const StressScene::Walker& w : plan.walkers) {
            auto& walker = scene.CreateObject("Enemy");
            walker.GetTransform().SetPosition(w.position);
            walkers.push_back(&walker.AddComponent<engine::CharacterController>());
            // The area in which the enemy notices what comes near; it walks with its enemy.
            auto& detection = scene.CreateObject("Detection");
            detection.GetTransform().SetParent(&walker.GetTransform(), false);
            auto& area = detection.AddComponent<engine::SphereCollider>();
            area.SetRadius(StressScene::DETECTION_RADIUS);
            area.SetIsTrigger(true);
            walkDirections.push_back(w.direction);
        }
        for (const StressScene::Shot& shot : plan.bullets) {
            auto& bullet = scene.CreateObject("Bullet");
            bullet.SetLayer(StressScene::BULLET_LAYER);
            bullet.GetTransform().SetPosition(shot.position);
            bullet.AddComponent<engine::RigidBody>().SetIsKinematic(true);
            auto& sphere = bullet.AddComponent<engine::SphereCollider>();
            sphere.SetRadius(StressScene::BULLET_RADIUS);
            sphere.SetIsTrigger(true);
            counters.push_back(&bullet.AddComponent<EntryCounter>());
            bullets.push_back({&bullet.GetTransform(), shot});
        }
        world->FixedStep(StressScene::STEP);  // pairs formed once, as in a level under way
    }

    // What the game does before each step (bullets fly by position, enemies walk), then the step.
    void Step() {
        for (Flying& b : bullets) {
            StressScene::Fly(b.shot);
            b.transform->SetPosition(b.shot.position);
        }
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            Walk(i);
        }
        world->FixedStep(StressScene::STEP);
    }

    // One enemy's move of a step: along the floor under gravity, turning at whatever it meets.
    void Walk(std::size_t i) {
        engine::CharacterController& walker = *walkers[i];
        walker.Move(StressScene::WalkMotion(walkDirections[i]));
        if (HasFlag(walker.CollisionFlags(), engine::CollisionFlags::Sides)) walkDirections[i] = -walkDirections[i];
    }

    int Entries() const {
        int entries = 0;
        for (const EntryCounter* c : counters) entries += c->entries;
        return entries;
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    engine::Time::Reset();
    const int bulletCount = static_cast<int>(state.range(0));
    {
        // The same count as the bare Bullet floor's (PhysicsFloorBench.cpp) shows the same reports.
        Level fresh(bulletCount);
        const int before = fresh.Entries();
        for (int i = 0; i < StressScene::CHECKED_STEPS; ++i) fresh.Step();
        state.counters["entries_checked"] = fresh.Entries() - before;
    }
    Level level(bulletCount);
    const int entriesBefore = level.Entries();
    for (auto _ : state) level.Step();
    const int entries = level.Entries() - entriesBefore;
    // Shows the step does real work: bullets entering boxes, enemies and one another.
    state.counters["entries_per_step"] = static_cast<double>(entries) / static_cast<double>(state.iterations());
    state.counters["per_bullet"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The controllers' share: fifty moves against the same level, without the step.
void BM_PhysicsControllerMoves(benchmark::State& state) {
    engine::Time::Reset();
    Level level(1000);
    for (auto _ : state) {
        for (std::size_t i = 0; i < level.walkers.size(); ++i) level.Walk(i);
    }
}
BENCHMARK(BM_PhysicsControllerMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
