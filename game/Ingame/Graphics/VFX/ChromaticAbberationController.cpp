/*
 * Ramps the intensity of one volume effect with a routine that slow motion starts through Modify
 * and ends through DoReset. Both are subscribed at start to the player's event hub; without a hub
 * nothing is subscribed.
 */
#include "Ingame/Graphics/VFX/ChromaticAbberationController.h"

#include "Extensions/TimeExtensions.h"
#include "Ingame/PlayerEventController.h"

namespace Ingame::Graphics::VFX {

void ChromaticAbberationController::OnStart() {
    if (PlayerEventController* hub = PlayerEventController::Instance()) {
        _subscriptions += hub->OnSlowMotionEnter.Subscribe(this, &ChromaticAbberationController::Modify);
        _subscriptions += hub->OnSlowMotionExit.Subscribe(this, &ChromaticAbberationController::DoReset);
    }
}

void ChromaticAbberationController::OnDestroy() {
    // Ends every subscription made at start; safe when an event's owner is gone already.
    _subscriptions.Clear();
}

void ChromaticAbberationController::DoReset() {
    // The ramp is stopped before the effect is switched off, so no routine keeps writing the
    // intensity afterwards.
    StopAllRoutines();
    if (engine::ChromaticAberration* effect = EffectToChange()) effect->SetActive(false);
}

engine::Routine ChromaticAbberationController::OnModificationRoutine() {
    float elapsed = 0.0f;
    if (engine::ChromaticAberration* effect = EffectToChange()) {
        effect->SetActive(true);
        effect->SetIntensity(startValue);
    }
    while (elapsed <= lerpDuration) {
        // Fetched again on each pass, because the effect may be destroyed while the routine waits
        // for the next frame and a kept pointer would dangle.
        engine::ChromaticAberration* effect = EffectToChange();
        if (effect == nullptr) co_return;  // its volume is gone
        // Linear blend: from 0.2 to 0.6, a progress of 0.5 gives 0.4.
        effect->SetIntensity(startValue + (endValue - startValue) * Extensions::TimeExtensions::Progress(elapsed, lerpDuration));
        elapsed += Extensions::TimeExtensions::RealDeltaTime();
        co_await engine::NextFrame{};
    }
}

}  // namespace Ingame::Graphics::VFX
