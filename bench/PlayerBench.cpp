// One frame of the player's logic during a dash while slow motion runs: the dash's physics-step
// checks, the aim, the slow-motion countdown, the eased clock, the aberration and the charge row.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "Ingame/Aim.h"
#include "Ingame/Graphics/VFX/ChromaticAbberationController.h"
#include "Ingame/Graphics/VFX/SlowMotionEffect.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/PlayerMovementController.h"
#include "Ingame/PlayerStatsController.h"
#include "Ingame/SlowMotionController.h"
#include "Ingame/UI/UiCharge.h"
#include "Ingame/UI/UiController.h"
#include "Ingame/UI/UiOutOfCharges.h"
#include "Ingame/UI/UiPlayerDashesController.h"
#include "PlayerData.h"
#include "Support/GameController.h"
#include "Support/InputSystem.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/core/internal/SceneLifecycle.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ChromaticAberration.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/VolumeProfile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

void Set(engine::Object& object, const std::string& field, engine::FieldValue value) {
    engine::TypeRegistry::Find(typeid(object))->FindField(field)->set(object, value);
}
engine::FieldValue RefTo(engine::Object& object) { return engine::FieldValue(&object); }

constexpr float FRAME = 1.0f / 60.0f;
constexpr int CHARGES = 5;

// A level with the player, its managers, the slow-motion effects and the charge row; fields are
// written while the lifecycle waits, as content loading does.
struct PlayerLevel {
    engine::Engine engine;
    PlayerData data;
    engine::VolumeProfile profile;
    Support::InputSystem* input = nullptr;
    Ingame::PlayerMovementController* movement = nullptr;
    Ingame::SlowMotionController* slowMotion = nullptr;

    PlayerLevel() {
        engine::Scene& scene = engine.ActiveScene();
        scene.Activate();
        engine::SceneLifecycle::Suspend(scene);
        engine::SceneObject& managers = scene.CreateObject("Managers");
        managers.AddComponent<Support::GameController>();
        input = &scene.CreateObject("Input Surface").AddComponent<Support::InputSystem>();

        engine::SceneObject& player = scene.CreateObject("Player");
        player.AddComponent<engine::RigidBody>();
        player.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        player.AddComponent<Ingame::PlayerEventController>();
        auto& stats = player.AddComponent<Ingame::PlayerStatsController>();
        Set(stats, "data", RefTo(data));
        Set(data, "initialNumberOfCharges", 1000000);  // every dash of the run has a charge
        movement = &player.AddComponent<Ingame::PlayerMovementController>();
        engine::SceneObject& aimObject = scene.CreateObject("Aim", &player.GetTransform());  // moves with the player
        aimObject.GetTransform().SetLocalPosition({1, 0, 0});
        auto& aim = aimObject.AddComponent<Ingame::Aim>();
        Set(aim, "aimingOrigin", RefTo(player.GetTransform()));
        Set(*movement, "aim", RefTo(aim));

        slowMotion = &managers.AddComponent<Ingame::SlowMotionController>();
        Set(*slowMotion, "slowMotionDuration", 1000.0f);
        managers.AddComponent<Ingame::Graphics::VFX::SlowMotionEffect>();
        profile.Add<engine::ChromaticAberration>();
        auto& volume = managers.AddComponent<engine::PostProcessVolume>();
        volume.SetSharedProfile(&profile);
        auto& aberration = managers.AddComponent<Ingame::Graphics::VFX::ChromaticAbberationController>();
        Set(aberration, "volumeReference", RefTo(volume));
        Set(aberration, "lerpDuration", 1000.0f);

        engine::FieldList charges;
        for (int i = 0; i < CHARGES; ++i) {
            engine::SceneObject& indicator = scene.CreateObject("Charge");
            auto& image = indicator.AddComponent<engine::Image>();
            auto& charge = indicator.AddComponent<Ingame::UI::UiCharge>();
            Set(charge, "chargeImage", RefTo(image));
            charges.emplace_back(&charge);
        }
        auto& row = managers.AddComponent<Ingame::UI::UiPlayerDashesController>();
        Set(row, "uiCharges", charges);
        Set(managers.AddComponent<Ingame::UI::UiController>(), "uiDashesController", RefTo(row));
        engine::SceneObject& message = scene.CreateObject("Message");
        message.AddComponent<engine::CanvasGroup>();
        message.AddComponent<Ingame::UI::UiOutOfCharges>();
        engine::SceneLifecycle::Resume(scene);
        engine::SceneLifecycle::ActivateSubtree(scene, managers);
        engine::SceneLifecycle::ActivateSubtree(scene, input->GetSceneObject());
        engine::SceneLifecycle::ActivateSubtree(scene, player);
        engine::SceneLifecycle::ActivateSubtree(scene, message);
        for (int i = 0; i < CHARGES; ++i) engine.Frame(FRAME);
    }

    // A drag and a release start a dash; a drag during it starts slow motion again, as a player
    // aiming the next dash does.
    void StartDashInSlowMotion() {
        // Through the input surface's own handlers, as a finger would reach them.
        input->OnPointerDown({0, {0, 0}, {0, 0}});
        input->OnDrag({0, {0, 0}, {4000, 0}});
        input->OnPointerUp({0, {0, 0}, {0, 0}});
        engine.Frame(FRAME);
        engine.Frame(FRAME);  // the aim point is back at rest
        input->OnPointerDown({0, {0, 0}, {0, 0}});
        input->OnDrag({0, {0, 0}, {4000, 1000}});
    }
};

void BM_PlayerFrameDashingInSlowMotion(benchmark::State& state) {
    engine::Time::Reset();
    auto level = std::make_unique<PlayerLevel>();
    long long allocations = 0;
    long long frames = 0;
    bool measuredOutsideADash = false;
    level->StartDashInSlowMotion();
    for (auto _ : state) {
        // A dash lasts 0.15 s of scaled time at most; the next one starts once it is over (a
        // release during a dash would be ended early by the first dash's stop timer).
        if (!level->movement->IsDashing()) {
            state.PauseTiming();
            level->StartDashInSlowMotion();
            state.ResumeTiming();
        }
        if (!level->movement->IsDashing() || level->slowMotion->CurrentState() != Ingame::SlowMotionController::State::InSlowMotion) {
            measuredOutsideADash = true;
        }
        const long long before = bench::AllocationCount();
        level->engine.Frame(FRAME);
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["time_scale"] = engine::Time::TimeScale();
    if (measuredOutsideADash) state.SkipWithError("a measured frame was not inside a dash in slow motion");
    level.reset();
    engine::Time::Reset();
}
BENCHMARK(BM_PlayerFrameDashingInSlowMotion)->Unit(benchmark::kMicrosecond);

}  // namespace
