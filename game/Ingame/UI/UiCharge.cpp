#include "Ingame/UI/UiCharge.h"

#include "engine/core/Time.h"

namespace Ingame::UI {

void UiCharge::PlayRegenerateAnimation() { PlayAnimation(true); }

void UiCharge::PlayDisappearanceAnimation() { PlayAnimation(false); }

void UiCharge::PlayAnimation(bool turnOn) {
    if (_isTurnedOn == turnOn) return;  // full or filling already (or empty or emptying): no restart
    StopAllRoutines();
    StartRoutine(FillAnimationRoutine(turnOn));
}

engine::Routine UiCharge::FillAnimationRoutine(bool turnOn) {
    _isTurnedOn = turnOn;
    const float direction = turnOn ? 1.0f : -1.0f;
    const float end = turnOn ? 1.0f : 0.0f;
    for (;;) {
        engine::Image* image = chargeImage.Get();
        if (image == nullptr) co_return;
        const float fill = image->FillAmount();
        // The image keeps its fill within 0..1, so this end is not reached once the fill is there.
        if (turnOn ? fill > 1.0f : fill < 0.0f) {
            image->SetFillAmount(end);
            co_return;
        }
        image->SetFillAmount(fill + direction * animationSpeed * engine::Time::DeltaTime());
        co_await engine::NextFrame{};
    }
}

}  // namespace Ingame::UI
