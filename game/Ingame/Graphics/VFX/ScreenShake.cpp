#include "Ingame/Graphics/VFX/ScreenShake.h"

#include "Extensions/TimeExtensions.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/PlayerStatsController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/Guides.h"

namespace Ingame::Graphics::VFX {

namespace {
// The player hub is not required: the shared camera rig carries the shake into scenes without a
// player (the feedback page), where no dash is cancelled.
constexpr float GUIDE_RADIUS = 0.2f;
}  // namespace

void ScreenShake::OnCreate() {
    _cameraPosition = GetTransform().Position();
    _cameraRotation = GetTransform().Rotation();
    if (engine::CameraNoise* noise = Noise()) noise->SetFrequencyGain(frequencyGain);
}

void ScreenShake::OnStart() {
    if (PlayerEventController* hub = PlayerEventController::Instance()) {
        _connections += hub->OnDashCancelled.Subscribe(this, &ScreenShake::StartScreenShake);
        if (PlayerStatsController* stats = hub->StatsController()) {
            _connections += stats->OnDied.Subscribe(this, &ScreenShake::StartDeathShake);
        }
    }
}

void ScreenShake::OnFrame() {
    if (engine::KeyboardMouseInput::Of(GetEngine()).GetKeyDown(engine::KeyCode::Space)) StartScreenShake();
}

void ScreenShake::StartScreenShake() { StartShake(amplitudeGain, shakeDuration); }

void ScreenShake::StartDeathShake() { StartShake(deathAmplitudeGain, deathShakeDuration); }

void ScreenShake::StartShake(float gain, float duration) {
    // The shake does not use the main camera; a scene without one is still reported.
    if (!engine::Camera::Main(GetSceneObject().GetScene())) engine::Log::Error(NO_MAIN_CAMERA_ERROR);
    StopAllRoutines();
    StartRoutine(ScreenShakeRoutine(gain, duration));
}

engine::CameraNoise* ScreenShake::Noise() {
    engine::CameraNoise* noise = virtualCamera ? virtualCamera->Noise() : nullptr;
    if (!noise && !_warnedNoNoise) {
        _warnedNoNoise = true;
        engine::Log::Warning(Name() + ": the virtual camera to shake " + (virtualCamera ? "has no noise component" : "is missing") +
                             "; it is not shaken");
    }
    return noise;
}

engine::Routine ScreenShake::ScreenShakeRoutine(float gain, float duration) {
    float elapsed = 0.0f;
    const engine::Ref<engine::CameraNoise> noise(Noise());
    if (!noise) co_return;
    for (;;) {
        if (!noise) co_return;  // destroyed with its camera during the shake
        noise->SetAmplitudeGain(gain * (1.0f - Extensions::TimeExtensions::Progress(elapsed, duration)));
        // Real time, read from the clock: a time scale of 0 would make the scaled delta divided by
        // the scale 0 / 0, and the shake would never end.
        elapsed += engine::Time::UnscaledDeltaTime();
        if (!(elapsed < duration)) {
            noise->SetAmplitudeGain(0.0f);
            ResetCameraTransform();
            co_await engine::NextFrame{};
            co_return;
        }
        co_await engine::EndOfFrame{};
    }
}

void ScreenShake::ResetCameraTransform() {
    GetTransform().SetPosition(_cameraPosition);
    GetTransform().SetRotation(_cameraRotation);
}

void ScreenShake::OnDrawGuides(engine::Guides& guides) {
    // The pose a shake returns to, and how far the object is from it now.
    guides.SetColor(engine::ColorRGBA(1.0f, 0.5f, 0.1f, 1.0f), "screen shake: the camera's rest and its offset");
    guides.DrawWireSphere(_cameraPosition, GUIDE_RADIUS);
    guides.DrawLine(_cameraPosition, GetTransform().Position());
}

}  // namespace Ingame::Graphics::VFX
