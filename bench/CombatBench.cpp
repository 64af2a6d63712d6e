// Whole frames of an enemy in combat: a stream of bullets every 0.1 s at a target 6 units away,
// each flying and spent on the target's hit volume; with the bullets from the pool, with a fresh
// copy per shot for comparison, and without shots.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Ingame/AI/ActorManager.h"
#include "Ingame/AI/AiBehaviourController.h"
#include "Ingame/AI/AiCombatController.h"
#include "Ingame/AI/AiData.h"
#include "Ingame/AI/AiMovementController.h"
#include "Ingame/AI/AiPatrolController.h"
#include "Ingame/AI/AiStats.h"
#include "Ingame/AI/HitBox.h"
#include "Ingame/ActorStats.h"
#include "Ingame/Bullet.h"
#include "Support/PoolManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/internal/SceneLifecycle.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// A target that takes every hit and never dies.
class Dummy : public Ingame::ActorStats {
public:
    Ingame::ActorSide ActorSide() const override { return Ingame::ActorSide::Player; }
    // Constant, whatever TakeDamage receives, so the target stays a valid one for the whole run
    // and the load is the same in each frame.
    float CurrentHp() const override { return 1.0f; }
    float CurrentDamage() const override { return 0.0f; }
    bool IsInvincible() const override { return false; }
    void TakeDamage(float) override { ++hits; }
    void Heal(float) override {}
    long long hits = 0;
};

// Sets a registered field by name. typeid on the reference gives the object's dynamic type, so a
// Bullet passed as Object is looked up as Bullet. Neither lookup is checked: the type must be
// registered and the field name must match exactly.
void SetField(engine::Object& object, const char* field, engine::FieldValue value) {
    engine::TypeRegistry::Find(typeid(object))->FindField(field)->set(object, value);
}
engine::FieldValue RefTo(engine::Object& object) { return engine::FieldValue(&object); }

struct Skirmish {
    engine::Engine engine;
    Ingame::AI::AiData data;
    Dummy* target = nullptr;

    Skirmish(bool pooled, bool shooting) {
        // The bench's own target type, beside the program's (registered by the bench's main).
        engine::TypeRegistry::Shared().Add<Dummy>("Bench.Dummy");
        engine::Log::SetEcho(false);
        engine::Time::Reset();
        engine::Scene& scene = engine.ActiveScene();
        scene.Activate();

        auto& bullet = engine.Templates().CreateObject("Bullet");
        bullet.AddComponent<engine::RigidBody>().SetIsKinematic(true);
        auto& sphere = bullet.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(0.1f);
        sphere.SetIsTrigger(true);
        SetField(bullet.AddComponent<Ingame::Bullet>(), "speed", 20.0f);
        SetField(data, "bulletTemplate", RefTo(bullet));
        SetField(data, "pauseBetweenShots", 0.1f);
        SetField(data, "hostileSides",
                 engine::FieldValue(engine::FieldList{engine::FieldValue(static_cast<int>(Ingame::ActorSide::Player))}));

        engine::SceneLifecycle::Suspend(scene);
        auto& managers = scene.CreateObject("Managers");
        managers.AddComponent<Ingame::AI::ActorManager>();
        if (pooled) managers.AddComponent<Support::PoolManager>();

        auto& targetObject = scene.CreateObject("Target");
        targetObject.GetTransform().SetPosition({6, 0, 0});
        target = &targetObject.AddComponent<Dummy>();
        targetObject.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        SetField(targetObject.AddComponent<Ingame::AI::HitBox>(), "attachedStatsController", RefTo(*target));

        auto& enemy = scene.CreateObject("Enemy");
        enemy.AddComponent<engine::CharacterController>();
        SetField(enemy.AddComponent<Ingame::AI::AiBehaviourController>(), "aiData", RefTo(data));
        enemy.AddComponent<Ingame::AI::AiStats>();
        enemy.AddComponent<Ingame::AI::AiMovementController>();
        enemy.AddComponent<Ingame::AI::AiPatrolController>();
        auto& combat = enemy.AddComponent<Ingame::AI::AiCombatController>();
        engine::SceneLifecycle::Resume(scene);
        for (auto* root : {&managers, &targetObject, &enemy}) engine::SceneLifecycle::ActivateSubtree(scene, *root);
        engine.Frame(1.0f / 60.0f);  // everything starts
        if (shooting) combat.Attack(target);
        // Warm: the pool's copies have all flown, the lists have their sizes.
        for (int i = 0; i < 240; ++i) engine.Frame(1.0f / 60.0f);
    }
};

void BM_CombatFrame(benchmark::State& state) {
    Skirmish level(state.range(0) != 0, state.range(1) != 0);
    // Both baselines are read after the constructor, which keeps the setup's and warm-up's hits
    // and allocations out of the results.
    const long long hitsBefore = level.target->hits;
    const long long before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        level.engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    // One iteration is one frame, so the average over iterations is the figure per frame.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    // Hits per second of game time, not of the clock: 100 hits in 600 frames give 100 * 60 / 600 =
    // 10, about the most that a 0.1 s pause allows.
    state.counters["hits/s"] = static_cast<double>(level.target->hits - hitsBefore) * 60.0 / static_cast<double>(frames);
    state.counters["objects"] = static_cast<double>(level.engine.ActiveScene().Objects().size());
}
// The idle row is the same scene without shots: what the rest of the frame costs.
BENCHMARK(BM_CombatFrame)->ArgNames({"pooled", "shooting"})->Args({1, 1})->Args({0, 1})->Args({1, 0});

}  // namespace
