/*
 * Blinks a message by changing a canvas group's alpha from a routine, one step a frame, while the
 * charge row's images are switched off. The dash-cancelled event, or a direct call, starts the
 * routine afresh; it hides the row first and shows it again after the last blink. The canvas group
 * is found at creation, and without one no message plays.
 */
#include "Ingame/UI/UiOutOfCharges.h"

#include <cmath>

#include "Ingame/PlayerEventController.h"
#include "Ingame/UI/UiController.h"
#include "Support/VibrationController.h"
#include "engine/core/Time.h"

namespace Ingame::UI {

void UiOutOfCharges::OnCreate() {
    _canvasGroupComponent = GetComponent<engine::CanvasGroup>();
    if (engine::CanvasGroup* group = _canvasGroupComponent.Get()) group->SetAlpha(0.0f);
}

void UiOutOfCharges::OnStart() {
    if (PlayerEventController* hub = PlayerEventController::Instance()) {
        _subscriptions += hub->OnDashCancelled.Subscribe(this, &UiOutOfCharges::TriggerMessage);
    }
}

void UiOutOfCharges::OnDestroy() {
    // Ends every subscription made at start; safe when an event's owner is gone already.
    _subscriptions.Clear();
}

void UiOutOfCharges::TriggerMessage() {
    Support::VibrationController::Vibrate(Support::HapticKind::SoftImpact);
    // Two routines at once would both move the same alpha, so the old one ends before the new one
    // starts from full alpha.
    StopAllRoutines();
    StartRoutine(OutOfChargesRoutine());
}

void UiOutOfCharges::SetChargesShown(bool shown) {
    UiController* ui = UiController::Instance();
    UiPlayerDashesController* row = ui ? ui->UiDashesController() : nullptr;
    if (row == nullptr) return;
    if (shown) {
        row->ShowCharges();
    } else {
        row->HideCharges();
    }
}

engine::Routine UiOutOfCharges::OutOfChargesRoutine() {
    engine::CanvasGroup* group = _canvasGroupComponent.Get();
    if (group == nullptr) co_return;
    group->SetAlpha(1.0f);
    SetChargesShown(false);
    float timeElapsed = 0.0f;
    int deltaDirection = -1;
    // Tested before each step, so a duration of 0 still gives one pass and a negative one none.
    while (timeElapsed <= messageDuration) {
        // Looked up again after each wait, as the group may have gone between frames.
        group = _canvasGroupComponent.Get();
        if (group == nullptr) co_return;
        const float dt = engine::Time::DeltaTime();
        group->SetAlpha(group->Alpha() + animationSpeed * dt * static_cast<float>(deltaDirection));
        // Turn at the bottom, and near the top: a small step never leaves the top band, so the
        // message then hovers just below opaque.
        const float alpha = group->Alpha();
        // With a step of 0.1 the alpha goes from 1.0 to 0.9, turns, returns to 1.0 and turns
        // again.
        if (alpha == 0.0f || std::fabs(alpha - 1.0f) < 0.2f) deltaDirection = -deltaDirection;
        timeElapsed += dt;
        co_await engine::NextFrame{};
    }
    SetChargesShown(true);
    if ((group = _canvasGroupComponent.Get()) != nullptr) group->SetAlpha(0.0f);
}

}  // namespace Ingame::UI
