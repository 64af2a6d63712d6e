/*
 * Gives each dash-charge indicator the animation for its state and, separately, switches the
 * indicators' images on and off. An empty reference is skipped but keeps its place in the row.
 */
#include "Ingame/UI/UiPlayerDashesController.h"

#include "engine/ui/Image.h"

namespace Ingame::UI {

void UiPlayerDashesController::SetNumberOfActiveCharges(int numberOfActiveCharges) {
    for (std::size_t i = 0; i < uiCharges.size(); ++i) {
        UiCharge* charge = uiCharges[i].Get();
        if (charge == nullptr) continue;
        // The index is made signed because a negative count compared with an unsigned index would
        // become huge and fill the row. A count of 3 fills indexes 0 to 2.
        if (static_cast<long long>(i) < numberOfActiveCharges) {
            charge->PlayRegenerateAnimation();
        } else {
            charge->PlayDisappearanceAnimation();
        }
    }
}

void UiPlayerDashesController::HideCharges() { SetImagesEnabled(false); }

void UiPlayerDashesController::ShowCharges() { SetImagesEnabled(true); }

void UiPlayerDashesController::SetImagesEnabled(bool enabled) {
    for (const engine::Ref<UiCharge>& ref : uiCharges) {
        UiCharge* charge = ref.Get();
        if (charge == nullptr) continue;
        if (auto* image = charge->GetComponent<engine::Image>()) image->SetEnabled(enabled);
    }
}

}  // namespace Ingame::UI
