// The per-frame work of the player's own components while a dash runs in slow motion: a drag
// step of the aim point (its obstacle line cast, the clamp, the hub's announcement), the aim line,
// the dash's distance check, and the invincibility test that every contact makes.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Ingame/AI/ActorManager.h"
#include "Ingame/Aim.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/PlayerMovementController.h"
#include "Ingame/PlayerStatsController.h"
#include "Ingame/SlowMotionController.h"
#include "PlayerData.h"
#include "Support/GameController.h"
#include "Support/InputSystem.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/core/internal/SceneLifecycle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"

namespace {

void SetField(engine::Object& object, const char* field, engine::FieldValue value) {
    engine::TypeRegistry::Find(typeid(object))->FindField(field)->set(object, value);
}
engine::FieldValue RefTo(engine::Object& object) { return engine::FieldValue(&object); }

struct DashingPlayer {
    engine::Engine engine;
    PlayerData data;
    Support::InputSystem* input = nullptr;
    Ingame::Aim* aim = nullptr;
    Ingame::PlayerMovementController* movement = nullptr;
    Ingame::PlayerStatsController* stats = nullptr;

    DashingPlayer() {
        engine::Log::SetEcho(false);
        engine::Time::Reset();
        engine::Scene& scene = engine.ActiveScene();
        scene.Activate();
        engine::SceneLifecycle::Suspend(scene);
        auto& managers = scene.CreateObject("Managers");
        managers.AddComponent<Support::GameController>();
        managers.AddComponent<Ingame::AI::ActorManager>();
        managers.AddComponent<Ingame::SlowMotionController>();
        input = &scene.CreateObject("Input Surface").AddComponent<Support::InputSystem>();
        // A wall the obstacle cast meets on every step.
        scene.CreateObject("Wall").AddComponent<engine::BoxCollider>().SetSize({0.2f, 50, 6});
        scene.Find("Wall")->GetTransform().SetPosition({6, 0, 0});

        auto& player = scene.CreateObject("Player");
        player.AddComponent<engine::RigidBody>().SetUseGravity(false);
        player.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        player.AddComponent<Ingame::PlayerEventController>();
        stats = &player.AddComponent<Ingame::PlayerStatsController>();
        SetField(*stats, "data", RefTo(data));
        movement = &player.AddComponent<Ingame::PlayerMovementController>();
        auto& aimObject = scene.CreateObject("Aim");
        aimObject.GetTransform().SetPosition({1, 0, 0});
        auto& line = aimObject.AddComponent<engine::LineRenderer>();
        aim = &aimObject.AddComponent<Ingame::Aim>();
        SetField(*aim, "aimingOrigin", RefTo(player.GetTransform()));
        SetField(*aim, "lineRenderer", RefTo(line));
        SetField(*movement, "aim", RefTo(*aim));
        engine::SceneLifecycle::Resume(scene);
        for (auto* root : {&managers, &input->GetSceneObject(), scene.Find("Wall"), &player, &aimObject}) {
            engine::SceneLifecycle::ActivateSubtree(scene, *root);
        }
        engine.Frame(1.0f / 60.0f);  // everything starts

        // A dash under way, and slow motion in force.
        input->OnPointerDown({0, {400, 300}, {}});
        input->OnDrag({0, {412, 300}, {12, 0}});
        input->OnPointerUp({0, {412, 300}, {}});
        input->OnPointerDown({0, {412, 300}, {}});
        engine::Time::SetTimeScale(0.2f);
        engine.Frame(1.0f / 60.0f);
        // The aim point behind the wall: from here each step's obstacle cast meets it.
        input->OnDrag({0, {508, 300}, {96, 0}});
    }
};

void BM_PlayerDashFrame(benchmark::State& state) {
    DashingPlayer level;
    const engine::PointerEventData left{0, {400, 300}, {-3, 1}};
    const engine::PointerEventData right{0, {400, 300}, {3, -1}};
    bool odd = false;
    bool invincible = false;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        level.input->OnDrag((odd = !odd) ? left : right);
        engine::HookCaller::Frame(*level.aim);
        engine::HookCaller::PhysicsStep(*level.movement);
        invincible ^= level.stats->IsInvincible();
        benchmark::DoNotOptimize(invincible);
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["dashing"] = level.movement->IsDashing() ? 1 : 0;
    state.counters["aimX"] = level.aim->GetTransform().Position().x;  // at the wall's face (5.9) or one step before it
}
BENCHMARK(BM_PlayerDashFrame);

}  // namespace
