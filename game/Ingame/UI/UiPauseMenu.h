#pragma once
// The pause menu's settings. The saved aim sensitivity goes on its slider the first time the menu
// is shown; the slider keeps it within its authored range, and a clamped value changes the slider,
// whose binding then writes it back into the record.
//
// The volume slider (0..1) sets the sound's volume as it moves, and the mute button switches the
// sound off and on; both apply at once and are written to the settings store when the menu
// closes (or its scene ends with the menu open), not at every step of a drag.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiOperationRegistry.h"

namespace Ingame::UI {

class UiPauseMenu : public engine::Component {
public:
    static constexpr const char* MUTE_TEXT = "Mute";
    static constexpr const char* UNMUTE_TEXT = "Unmute";

    static void DeclareFields(engine::FieldDeclarer<UiPauseMenu>& fields) {
        fields.Add("sensitivitySlider", &UiPauseMenu::sensitivitySlider).Required();
        fields.Add("volumeSlider", &UiPauseMenu::volumeSlider);
        fields.Add("muteLabel", &UiPauseMenu::muteLabel);
    }
    static void DeclareOperations(engine::UiOperationDeclarer<UiPauseMenu>& operations);

    // The mute button's operation.
    void ToggleMute();

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetVolume(float level);
    void ShowMuted(bool muted) const;
    void SaveVolumeIfChanged();

    engine::Ref<engine::Slider> sensitivitySlider;
    engine::Ref<engine::Slider> volumeSlider;      // may be missing: then the volume is not shown
    engine::Ref<engine::RichTextLabel> muteLabel;  // may be missing

    bool _volumeChanged = false;  // since the last write to the settings store
    engine::Connections _connections;
};

}  // namespace Ingame::UI
