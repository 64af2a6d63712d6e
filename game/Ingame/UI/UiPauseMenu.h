#pragma once
// Puts the saved aim sensitivity on the pause menu's slider the first time the menu is shown.
// The slider keeps it within its authored range; a clamped value changes the slider, whose binding
// then writes it back into the record.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Slider.h"

namespace Ingame::UI {

class UiPauseMenu : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<UiPauseMenu>& fields) {
        fields.Add("sensitivitySlider", &UiPauseMenu::sensitivitySlider).Required();
    }

protected:
    void OnStart() override;

private:
    engine::Ref<engine::Slider> sensitivitySlider;
};

}  // namespace Ingame::UI
