/*
 * Connects the screens' controls to the save record, the game flow, the clock and the sounds.
 * Opening and closing the pause menu share _menuOpen and _pauseFade with the two level requests,
 * which go through ResumeClock before they ask for a level. Pausing has two parts: slow motion and
 * sounds are held at once, the clock only when the fade-in completes.
 */
#include "Ingame/ButtonsBehaviour.h"

#include "Ingame/Audio/SoundBank.h"
#include "Ingame/Audio/SoundNames.h"
#include "Extensions/ComponentExtensions.h"
#include "Ingame/SlowMotionController.h"
#include "Support/GameController.h"
#include "Support/SLS/SaveLoadSystem.h"
#include "Support/VibrationController.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTweens.h"

namespace Ingame {

void ButtonsBehaviour::DeclareOperations(engine::UiOperationDeclarer<ButtonsBehaviour>& operations) {
    operations.Add("OpenUrl", &ButtonsBehaviour::OpenUrl)
        .Add("RestartLevel", &ButtonsBehaviour::RestartLevel)
        .Add("LoadNextLevel", &ButtonsBehaviour::LoadNextLevel)
        .Add("ClickVibrate", &ButtonsBehaviour::ClickVibrate)
        .Add("ChangeAimSensitivity", &ButtonsBehaviour::ChangeAimSensitivity)
        .Add("OpenPauseMenu", &ButtonsBehaviour::OpenPauseMenu)
        .Add("ClosePauseMenu", &ButtonsBehaviour::ClosePauseMenu);
}

void ButtonsBehaviour::OpenUrl(const std::string& urlToOpen) { engine::Application::Of(GetEngine()).OpenUrl(urlToOpen); }

void ButtonsBehaviour::SaveRecord() {
    if (Support::SLS::SaveLoadSystem* store = Support::SLS::SaveLoadSystem::Instance()) store->PerformSave();
}

void ButtonsBehaviour::ResumeClock() {
    // With no menu open the clock is left alone, so a level request does not reset a time scale
    // that something else has set.
    if (!_menuOpen) return;
    _menuOpen = false;
    // Killed before the scale is restored, since a fade-in completing later would stop the clock
    // again.
    _pauseFade.Kill();
    engine::Time::SetTimeScale(1.0f);
    SetSlowMotionHeld(false);
}

void ButtonsBehaviour::RestartLevel() {
    SaveRecord();
    ResumeClock();
    if (Support::GameController* game = Support::GameController::Instance()) game->RestartLevel();
}

void ButtonsBehaviour::LoadNextLevel() {
    ResumeClock();
    if (Support::GameController* game = Support::GameController::Instance()) game->LoadNextLevel();
}

void ButtonsBehaviour::ClickVibrate() {
    Support::VibrationController::Vibrate(Support::HapticKind::Selection);
    Audio::SoundBank::Play(Audio::SoundNames::BUTTON_PRESSED);
}

void ButtonsBehaviour::ChangeAimSensitivity(engine::Slider* slider) {
    Support::SLS::SaveLoadSystem* store = Support::SLS::SaveLoadSystem::Instance();
    // Without a slider or a save store the change is dropped.
    if (slider == nullptr || store == nullptr) return;
    store->SaveData().AimSensitivity().SetValue(slider->Value());
}

void ButtonsBehaviour::SetSlowMotionHeld(bool held) {
    // The slow-motion countdown runs in real time; under the open menu it would run out, and its
    // exit would put the clock back to full speed behind the menu.
    if (SlowMotionController* slowMotion = SlowMotionController::Instance()) slowMotion->SetPaused(held);
    // The game's sounds hold under the open menu too; its buttons still sound.
    Audio::SoundBank::SetPaused(held);
}

void ButtonsBehaviour::OpenPauseMenu(engine::CanvasGroup* parentCanvasGroup) {
    if (parentCanvasGroup == nullptr) return;
    _pauseFade.Kill();
    _menuOpen = true;
    Extensions::ComponentExtensions::SetObjectActive(*parentCanvasGroup);
    // Held from the start of the fade, not from its end, because the countdown would otherwise go
    // on during the fade.
    SetSlowMotionHeld(true);
    // The fade runs in scaled time, so the clock can be stopped only once it completes; stopped
    // earlier, the menu would hardly appear.
    _pauseFade = engine::UiTweens::Fade(*parentCanvasGroup, 1.0f, fadeAnimationDuration).OnComplete([] {
        engine::Time::SetTimeScale(PAUSED_TIME_SCALE);
    });
}

void ButtonsBehaviour::ClosePauseMenu(engine::CanvasGroup* parentCanvasGroup) {
    if (parentCanvasGroup == nullptr) return;
    _pauseFade.Kill();
    _menuOpen = false;
    // Has to come before the fade-out: at a scale of 0.0001 a fade of 0.5 s would take 5000 real
    // seconds.
    engine::Time::SetTimeScale(1.0f);
    SetSlowMotionHeld(false);
    Extensions::ComponentExtensions::SetObjectActive(*parentCanvasGroup);
    // The callback holds a Ref instead of the raw pointer, as the group may be destroyed before
    // the fade ends; there is then nothing to hide.
    engine::Ref<engine::CanvasGroup> menu(parentCanvasGroup);
    _pauseFade = engine::UiTweens::Fade(*parentCanvasGroup, 0.0f, fadeAnimationDuration).OnComplete([menu] {
        if (engine::CanvasGroup* group = menu.Get()) Extensions::ComponentExtensions::SetObjectInactive(*group);
    });
    SaveRecord();
}

}  // namespace Ingame
