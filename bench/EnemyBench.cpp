// One frame of a level-sized scene: 50 enemies walking looped patrol routes on ten floors, each
// with a detection area and a hit volume, all in combat and shooting once a second at a target
// above the level (their shots come from a pool), and a number of further bullets in flight (from
// a pool too). The frame is the engine's whole frame: routines (patrol legs, movement, shot
// streams), the physics step (bullet flight, character-controller sweeps, trigger pairs) and the
// end-of-frame pass.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Ingame/AI/ActorManager.h"
#include "Ingame/AI/AiBehaviourController.h"
#include "Ingame/AI/AiCombatController.h"
#include "Ingame/AI/AiData.h"
#include "Ingame/AI/AiDetectionArea.h"
#include "Ingame/AI/AiMovementController.h"
#include "Ingame/AI/AiPatrolController.h"
#include "Ingame/AI/AiSight.h"
#include "Ingame/AI/AiStats.h"
#include "Ingame/AI/HitBox.h"
#include "Ingame/Bullet.h"
#include "Support/GameController.h"
#include "Support/PoolManager.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldValue.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/internal/SceneLifecycle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int ENEMIES = 50;
constexpr float FRAME = 1.0f / 60.0f;

void SetField(engine::Object& object, const char* field, engine::FieldValue value) {
    engine::TypeRegistry::Find(typeid(object))->FindField(field)->set(object, std::move(value));
}
engine::FieldValue RefTo(engine::Object& object) { return engine::FieldValue(&object); }

engine::SceneObject& MakeBulletTemplate(engine::Engine& engine, const char* name) {
    auto& bullet = engine.Templates().CreateObject(name);
    bullet.AddComponent<engine::RigidBody>().SetIsKinematic(true);
    auto& sphere = bullet.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.1f);
    sphere.SetIsTrigger(true);
    SetField(bullet.AddComponent<Ingame::Bullet>(), "speed", 10.0f);
    return bullet;
}

struct EnemyLevel {
    static constexpr int SHOT_POOL = 400;  // 50 a second, each in flight for a few seconds at most

    engine::Engine engine;
    Ingame::AI::AiData data;
    Ingame::AI::AiData targetData;
    Support::PoolManager* pool = nullptr;
    engine::SceneObject* bulletTemplate = nullptr;
    std::vector<Ingame::AI::AiBehaviourController*> enemies;

    explicit EnemyLevel(int bullets) {
        engine::Log::SetEcho(false);
        engine::Time::Reset();
        engine::SceneObject& shotTemplate = MakeBulletTemplate(engine, "Shot");
        SetField(data, "isLooped", true);
        SetField(data, "useGravity", true);
        SetField(data, "speed", 3.0f);
        SetField(data, "bulletTemplate", RefTo(shotTemplate));
        engine::FieldList hostile{engine::FieldValue(static_cast<int>(Ingame::ActorSide::Player))};
        SetField(data, "hostileSides", engine::FieldValue(std::move(hostile)));
        // The target: an actor of the player's side that takes every hit and never dies.
        SetField(targetData, "actorSide", static_cast<int>(Ingame::ActorSide::Player));
        SetField(targetData, "initialHp", 0.0f);

        engine::Scene& scene = engine.ActiveScene();
        scene.Activate();
        engine::SceneLifecycle::Suspend(scene);
        std::vector<engine::SceneObject*> roots;
        auto& managers = scene.CreateObject("Managers");
        managers.AddComponent<Support::GameController>();
        managers.AddComponent<Ingame::AI::ActorManager>();
        pool = &managers.AddComponent<Support::PoolManager>();
        roots.push_back(&managers);

        // Ten floors of 100 units, five enemies on each, and walls at their ends.
        for (int floor = 0; floor < 10; ++floor) {
            const float y = floor * 12.0f;
            auto& ground = scene.CreateObject("Floor" + std::to_string(floor));
            ground.GetTransform().SetPosition({50, y - 0.5f, 0});
            ground.AddComponent<engine::BoxCollider>().SetSize({100, 1, 6});
            roots.push_back(&ground);
            for (float x : {0.0f, 100.0f}) {
                auto& wall = scene.CreateObject("Wall");
                wall.GetTransform().SetPosition({x, y + 4, 0});
                wall.AddComponent<engine::BoxCollider>().SetSize({1, 8, 6});
                roots.push_back(&wall);
            }
            for (int i = 0; i < ENEMIES / 10; ++i) AddEnemy(scene, roots, {10.0f + i * 18.0f, y + 1.0f, 0});
        }
        auto& target = scene.CreateObject("Target");
        target.GetTransform().SetPosition({50, 150, 0});
        target.AddComponent<engine::CharacterController>();
        SetField(target.AddComponent<Ingame::AI::AiBehaviourController>(), "aiData", RefTo(targetData));
        auto& targetStats = target.AddComponent<Ingame::AI::AiStats>();
        auto& targetVolume = scene.CreateObject("HitVolume", &target.GetTransform());
        targetVolume.AddComponent<engine::SphereCollider>().SetRadius(1.0f);
        SetField(targetVolume.AddComponent<Ingame::AI::HitBox>(), "attachedStatsController", RefTo(targetStats));
        roots.push_back(&target);

        bulletTemplate = &MakeBulletTemplate(engine, "Bullet");
        pool->CreatePool(shotTemplate, SHOT_POOL);

        engine::SceneLifecycle::Resume(scene);
        for (engine::SceneObject* root : roots) engine::SceneLifecycle::ActivateSubtree(scene, *root);
        engine.Frame(FRAME);  // everything starts: the patrols set off
        for (Ingame::AI::AiBehaviourController* enemy : enemies) enemy->SpotEnemy(targetStats);

        // Bullets in a band above the level, flying along it: in flight for the whole run.
        pool->CreatePool(*bulletTemplate, bullets);
        for (int i = 0; i < bullets; ++i) {
            const engine::Vec3 at{static_cast<float>(i % 100), 200.0f + static_cast<float>(i / 100), 0};
            engine::SceneObject* copy = pool->ReuseObject(*bulletTemplate, at);
            copy->GetComponent<Ingame::Bullet>()->Launch(engine::Vec3(1, 0, 0), {});
        }
        // Warm: pairs found, legs under way, every shot pool copy handed out at least once.
        for (int i = 0; i < 600; ++i) engine.Frame(FRAME);
    }

    void AddEnemy(engine::Scene& scene, std::vector<engine::SceneObject*>& roots, engine::Vec3 position) {
        auto& enemy = scene.CreateObject("Enemy");
        enemy.GetTransform().SetPosition(position);
        enemy.AddComponent<engine::CharacterController>();
        auto& controller = enemy.AddComponent<Ingame::AI::AiBehaviourController>();
        SetField(controller, "aiData", RefTo(data));
        enemies.push_back(&controller);
        auto& stats = enemy.AddComponent<Ingame::AI::AiStats>();
        enemy.AddComponent<Ingame::AI::AiMovementController>();
        enemy.AddComponent<Ingame::AI::AiCombatController>();
        auto& patrol = enemy.AddComponent<Ingame::AI::AiPatrolController>();
        auto& sight = enemy.AddComponent<Ingame::AI::AiSight>();

        engine::FieldList points;
        for (float dx : {-6.0f, 6.0f}) {
            auto& point = scene.CreateObject("Point");
            point.GetTransform().SetPosition(position + engine::Vec3(dx, 0, 0));
            points.push_back(RefTo(point.GetTransform()));
            roots.push_back(&point);
        }
        SetField(patrol, "patrolPoints", engine::FieldValue(std::move(points)));

        auto& area = scene.CreateObject("DetectionArea", &enemy.GetTransform());
        area.AddComponent<engine::SphereCollider>().SetRadius(4.0f);
        engine::FieldList areas{RefTo(area.AddComponent<Ingame::AI::AiDetectionArea>())};
        SetField(sight, "detectionAreas", engine::FieldValue(std::move(areas)));

        auto& volume = scene.CreateObject("HitVolume", &enemy.GetTransform());
        volume.AddComponent<engine::SphereCollider>().SetRadius(0.6f);
        SetField(volume.AddComponent<Ingame::AI::HitBox>(), "attachedStatsController", RefTo(stats));
        roots.push_back(&enemy);
    }
};

void BM_EnemyLevelFrame(benchmark::State& state) {
    EnemyLevel level(static_cast<int>(state.range(0)));
    const long long before = bench::AllocationCount();
    for (auto _ : state) level.engine.Frame(FRAME);
    int inFlight = 0;
    for (engine::Component* c : level.engine.ActiveScene().AllComponents()) {
        inFlight += dynamic_cast<Ingame::Bullet*>(c) != nullptr && c->IsActiveAndEnabled() ? 1 : 0;
    }
    state.counters["bullets"] = inFlight;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EnemyLevelFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
