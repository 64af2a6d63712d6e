/*
 * Connects the pause menu's controls to the audio system and puts the stored aim sensitivity on
 * its slider. Volume and mute changes take effect at once and raise a shared flag; disabling or
 * destroying the menu then saves them if the flag is up.
 */
#include "Ingame/UI/UiPauseMenu.h"

#include "Support/SLS/SaveLoadSystem.h"
#include "engine/audio/AudioSystem.h"

namespace Ingame::UI {

void UiPauseMenu::DeclareOperations(engine::UiOperationDeclarer<UiPauseMenu>& operations) {
    operations.Add("ToggleMute", &UiPauseMenu::ToggleMute);
}

void UiPauseMenu::OnStart() {
    const engine::VolumeSetting& volume = engine::AudioSystem::Of(GetEngine()).Volume();
    if (engine::Slider* slider = volumeSlider.Get()) {
        // Without notifying: showing the stored volume is no change of it.
        slider->SetValueWithoutNotify(volume.level);
        _connections += slider->OnValueChanged.Subscribe(this, &UiPauseMenu::SetVolume);
    }
    ShowMuted(volume.muted);

    engine::Slider* slider = sensitivitySlider.Get();
    Support::SLS::SaveLoadSystem* store = Support::SLS::SaveLoadSystem::Instance();
    // The sensitivity comes last because this early return would otherwise skip the volume and
    // mute setup.
    if (slider == nullptr || store == nullptr) return;
    slider->SetValue(store->SaveData().AimSensitivity().Value());
}

void UiPauseMenu::OnDisable() { SaveVolumeIfChanged(); }

void UiPauseMenu::OnDestroy() {
    _connections.Clear();
    // Does nothing if OnDisable has already saved, since the flag is down by then.
    SaveVolumeIfChanged();
}

void UiPauseMenu::SetVolume(float level) {
    engine::AudioSystem::Of(GetEngine()).SetVolume(level);
    _volumeChanged = true;
}

void UiPauseMenu::ToggleMute() {
    engine::AudioSystem& audio = engine::AudioSystem::Of(GetEngine());
    const bool muted = !audio.Volume().muted;
    audio.SetMuted(muted);
    ShowMuted(muted);
    _volumeChanged = true;
}

void UiPauseMenu::ShowMuted(bool muted) const {
    // The text names what the next press does, not the present state: "Unmute" while the sound is
    // off.
    if (engine::RichTextLabel* label = muteLabel.Get()) label->SetText(muted ? UNMUTE_TEXT : MUTE_TEXT);
}

void UiPauseMenu::SaveVolumeIfChanged() {
    if (!_volumeChanged) return;
    // Lowered before the write, so a change gets one attempt, even one that fails.
    _volumeChanged = false;
    // A store that can't write its file logs why and counts the failure for the run's verdict.
    engine::AudioSystem::Of(GetEngine()).SaveVolume();
}

}  // namespace Ingame::UI
