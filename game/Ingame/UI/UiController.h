#pragma once
// The heads-up display's entry point: the player's charge logic reaches the charge row here.
#include "Ingame/UI/UiPlayerDashesController.h"
#include "Support/MonoSingleton.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::UI {

class UiController : public Support::MonoSingleton<UiController> {
public:
    static void DeclareFields(engine::FieldDeclarer<UiController>& fields) {
        fields.Add("uiDashesController", &UiController::uiDashesController).Required();
    }

    // The scene's charge row; null when missing.
    UiPlayerDashesController* UiDashesController() const { return uiDashesController.Get(); }

private:
    engine::Ref<UiPlayerDashesController> uiDashesController;
};

}  // namespace Ingame::UI
