#pragma once
// The row of dash-charge indicators: the first N show charges that are there, the rest spent ones.
#include <vector>

#include "Ingame/UI/UiCharge.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::UI {

class UiPlayerDashesController : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<UiPlayerDashesController>& fields) {
        fields.Add("uiCharges", &UiPlayerDashesController::uiCharges);
    }

    // Fills indicators 0..count-1 and empties the others; the count is not clamped (0 or less
    // empties all, the row's length or more fills all).
    void SetNumberOfActiveCharges(int numberOfActiveCharges);
    // Disable or enable the image on each indicator's own object; the fills go on meanwhile.
    void HideCharges();
    void ShowCharges();

private:
    void SetImagesEnabled(bool enabled);

    std::vector<engine::Ref<UiCharge>> uiCharges;  // in row order; index 0 is the first charge
};

}  // namespace Ingame::UI
