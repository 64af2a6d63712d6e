// Speed of one physics step in a busy level: kinematic trigger bullets flying among static boxes
// and walking character controllers with their detection areas, with every trigger entry delivered.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float STEP = 0.02f;
constexpr float ARENA_HALF_WIDTH = 100.0f;  // the level: x in ±100, y in 0..60, a side view
constexpr float ARENA_HEIGHT = 60.0f;
constexpr int STATIC_BOXES = 200;
constexpr int CONTROLLERS = 50;
// Bullets fly on a layer of their own that ignores itself, as a level sets them up: they pass
// through one another and meet only the boxes, the enemies and their detection areas.
constexpr int BULLET_LAYER = 10;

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
        engine::Vec3 position;  // the bullet's own record of where it is, as the game's bullet keeps it
        engine::Vec3 velocity;
    };
    std::vector<Flying> bullets;
    std::vector<EntryCounter*> counters;
    std::vector<engine::CharacterController*> walkers;
    std::vector<float> walkDirections;

    explicit Level(int bulletCount) {
        engine::Log::SetEcho(false);
        engine::Random::Seed(42u);
        engine.ActiveScene().Activate();
        engine::Scene& scene = engine.ActiveScene();
        world = &engine::PhysicsWorld::Of(engine);
        world->IgnoreLayerCollision(BULLET_LAYER, BULLET_LAYER);

        auto& floor = scene.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().SetSize({2 * ARENA_HALF_WIDTH, 1, 10});
        for (int i = 1; i < STATIC_BOXES; ++i) {
            auto& box = scene.CreateObject("Box");
            box.GetTransform().SetPosition({engine::Random::Range(-ARENA_HALF_WIDTH, ARENA_HALF_WIDTH),
                                            engine::Random::Range(2.0f, ARENA_HEIGHT), 0});
            box.AddComponent<engine::BoxCollider>().SetSize(
                {engine::Random::Range(1.0f, 4.0f), engine::Random::Range(1.0f, 4.0f), 2.0f});
        }
        for (int i = 0; i < CONTROLLERS; ++i) {
            auto& walker = scene.CreateObject("Enemy");
            walker.GetTransform().SetPosition({engine::Random::Range(-ARENA_HALF_WIDTH, ARENA_HALF_WIDTH), 1.05f, 0});
            walkers.push_back(&walker.AddComponent<engine::CharacterController>());
            // The area in which the enemy notices what comes near; it walks with its enemy.
            auto& detection = scene.CreateObject("Detection");
            detection.GetTransform().SetParent(&walker.GetTransform(), false);
            auto& area = detection.AddComponent<engine::SphereCollider>();
            area.SetRadius(3.0f);
            area.SetIsTrigger(true);
            walkDirections.push_back(i % 2 == 0 ? 1.0f : -1.0f);
        }
        for (int i = 0; i < bulletCount; ++i) {
            auto& bullet = scene.CreateObject("Bullet");
            bullet.SetLayer(BULLET_LAYER);
            bullet.GetTransform().SetPosition({engine::Random::Range(-ARENA_HALF_WIDTH, ARENA_HALF_WIDTH),
                                               engine::Random::Range(0.5f, ARENA_HEIGHT), 0});
            bullet.AddComponent<engine::RigidBody>().SetIsKinematic(true);
            auto& sphere = bullet.AddComponent<engine::SphereCollider>();
            sphere.SetRadius(0.1f);
            sphere.SetIsTrigger(true);
            counters.push_back(&bullet.AddComponent<EntryCounter>());
            const engine::Vec3 direction =
                engine::Vec3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), 0).Normalized();
            bullets.push_back({&bullet.GetTransform(), bullet.GetTransform().Position(), direction * 10.0f});
        }
        world->FixedStep(STEP);  // pairs formed once, as in a level under way
    }

    // What the game does before each step (bullets fly by position, enemies walk), then the step.
    void Step() {
        for (Flying& b : bullets) {
            b.position += b.velocity * STEP;
            if (b.position.x < -ARENA_HALF_WIDTH || b.position.x > ARENA_HALF_WIDTH) b.velocity.x = -b.velocity.x;
            if (b.position.y < 0.0f || b.position.y > ARENA_HEIGHT) b.velocity.y = -b.velocity.y;
            b.transform->SetPosition(b.position);
        }
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            Walk(i);
        }
        world->FixedStep(STEP);
    }

    // One enemy's move of a step: along the floor under gravity, turning at whatever it meets.
    void Walk(std::size_t i) {
        engine::CharacterController& walker = *walkers[i];
        walker.Move(engine::Vec3(walkDirections[i] * 3.0f, -9.81f, 0) * STEP);
        if (HasFlag(walker.CollisionFlags(), engine::CollisionFlags::Sides)) walkDirections[i] = -walkDirections[i];
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    engine::Time::Reset();
    Level level(static_cast<int>(state.range(0)));
    int entriesBefore = 0;
    for (const EntryCounter* c : level.counters) entriesBefore += c->entries;
    for (auto _ : state) level.Step();
    int entries = -entriesBefore;
    for (const EntryCounter* c : level.counters) entries += c->entries;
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
