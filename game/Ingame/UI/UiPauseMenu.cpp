#include "Ingame/UI/UiPauseMenu.h"

#include "Support/SLS/SaveLoadSystem.h"

namespace Ingame::UI {

namespace {
const engine::TypeRegistration<UiPauseMenu> registration{"Ingame.UI.UiPauseMenu", engine::RequiresInScene<Support::SLS::SaveLoadSystem>()};
}

void UiPauseMenu::OnStart() {
    engine::Slider* slider = sensitivitySlider.Get();
    Support::SLS::SaveLoadSystem* store = Support::SLS::SaveLoadSystem::Instance();
    if (slider == nullptr || store == nullptr) return;
    slider->SetValue(store->SaveData().AimSensitivity().Value());
}

}  // namespace Ingame::UI
