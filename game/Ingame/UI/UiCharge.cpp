#include "Ingame/UI/UiCharge.h"

#include "engine/core/Time.h"

namespace Ingame::UI {

namespace {
const engine::TypeRegistration<UiCharge> registration{"Ingame.UI.UiCharge"};
}

void UiCharge::PlayRegenerateAnimation() {
    if (_isTurnedOn) return;
    StopAllRoutines();
    StartRoutine(RegenerationAnimationRoutine());
}

void UiCharge::PlayDisappearanceAnimation() {
    if (!_isTurnedOn) return;
    StopAllRoutines();
    StartRoutine(DisappearanceAnimationRoutine());
}

engine::Routine UiCharge::RegenerationAnimationRoutine() {
    _isTurnedOn = true;
    for (;;) {
        engine::Image* image = chargeImage.Get();
        if (image == nullptr) co_return;
        const float fill = image->FillAmount();
        if (fill > 1.0f) {
            image->SetFillAmount(1.0f);
            co_return;
        }
        image->SetFillAmount(fill + animationSpeed * engine::Time::DeltaTime());
        co_await engine::NextFrame{};
    }
}

engine::Routine UiCharge::DisappearanceAnimationRoutine() {
    _isTurnedOn = false;
    for (;;) {
        engine::Image* image = chargeImage.Get();
        if (image == nullptr) co_return;
        const float fill = image->FillAmount();
        if (fill < 0.0f) {
            image->SetFillAmount(0.0f);
            co_return;
        }
        image->SetFillAmount(fill - animationSpeed * engine::Time::DeltaTime());
        co_await engine::NextFrame{};
    }
}

}  // namespace Ingame::UI
