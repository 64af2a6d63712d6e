#include "Ingame/Graphics/VFX/SlowMotionEffect.h"

#include "Extensions/TimeExtensions.h"
#include "Ingame/PlayerEventController.h"
#include "engine/core/Time.h"

namespace Ingame::Graphics::VFX {

float SlowMotionEffect::TargetTimeScale() const { return timeScale > MIN_TIME_SCALE ? timeScale : MIN_TIME_SCALE; }

void SlowMotionEffect::OnCreate() { _defaultFixedDeltaTime = engine::Time::FixedDeltaTime(); }

void SlowMotionEffect::OnStart() {
    if (PlayerEventController* hub = PlayerEventController::Instance()) {
        _subscriptions += hub->OnSlowMotionEnter.Subscribe(this, &SlowMotionEffect::DecreaseTimeScale);
        _subscriptions += hub->OnSlowMotionExit.Subscribe(this, &SlowMotionEffect::ResetTimeScale);
    }
}

void SlowMotionEffect::OnDestroy() {
    // Ends every subscription made at start; safe when an event's owner is gone already.
    _subscriptions.Clear();
}

void SlowMotionEffect::DecreaseTimeScale() { StartRoutine(TimeScaleLerpRoutine()); }

void SlowMotionEffect::ResetTimeScale() {
    StopAllRoutines();
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(_defaultFixedDeltaTime);
}

engine::Routine SlowMotionEffect::TimeScaleLerpRoutine() {
    const float target = TargetTimeScale();
    float elapsed = 0.0f;
    // Once at the target the values are set again every frame until the exit stops this. A time
    // scale already below the target (the pause menu's) is left alone: the routine ends.
    while (!(engine::Time::TimeScale() < target)) {
        const float scale = 1.0f + (target - 1.0f) * Extensions::TimeExtensions::Progress(elapsed, lerpDuration);
        engine::Time::SetTimeScale(scale);
        engine::Time::SetFixedDeltaTime(_defaultFixedDeltaTime * scale);
        elapsed += Extensions::TimeExtensions::RealDeltaTime();
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}

}  // namespace Ingame::Graphics::VFX
