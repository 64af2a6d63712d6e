#pragma once
// What the buttons of the game's screens do, and the pause menu's sensitivity slider: the content
// binds its controls to these operations (see engine/ui/UiBindingList.h).
//
// The pause menu fades in at the clock's current speed and only then all but stops the clock
// (0.0001, never 0); closing restores full speed at once, fades the menu out and writes the save
// record, so that a sensitivity chosen in the menu is stored.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiOperationRegistry.h"

namespace Ingame {

class ButtonsBehaviour : public engine::Component {
public:
    // The clock's speed while the pause menu is open: above 0, so that real-time readings that
    // divide by it stay numbers.
    static constexpr float PAUSED_TIME_SCALE = 0.0001f;

    static void DeclareFields(engine::FieldDeclarer<ButtonsBehaviour>& fields) {
        fields.Add("fadeAnimationDuration", &ButtonsBehaviour::fadeAnimationDuration).Min(0);
    }
    static void DeclareOperations(engine::UiOperationDeclarer<ButtonsBehaviour>& operations);

    // Web addresses only (http, https); anything else is refused with a warning.
    void OpenUrl(const std::string& urlToOpen);
    // Also writes the save record: a restart from the open pause menu must not lose the
    // sensitivity chosen there.
    void RestartLevel();
    void LoadNextLevel();
    // Both level requests first give the clock back if this menu stopped it (or is about to):
    // the transition waits in scaled time, which at the paused speed would take hours.
    void ClickVibrate();
    // Into the save record (the aim follows at once); storage is written when the menu closes.
    void ChangeAimSensitivity(engine::Slider* slider);
    void OpenPauseMenu(engine::CanvasGroup* parentCanvasGroup);
    void ClosePauseMenu(engine::CanvasGroup* parentCanvasGroup);

private:
    static void SetSlowMotionHeld(bool held);
    static void SaveRecord();
    // Ends the pause of an open or opening menu: full speed, slow motion's countdown released,
    // the fade in (and its stopping of the clock) abandoned. The menu itself stays as it is.
    void ResumeClock();

    float fadeAnimationDuration = 0.5f;  // seconds of scaled time, each way
    // The menu fade under way. Opening and closing each end the other's fade first, so that a
    // fade-in completing after a close cannot stop the clock behind a closed menu, and a fade-out
    // completing after a reopen cannot hide the open menu.
    engine::Tween _pauseFade;
    bool _menuOpen = false;  // opened and not closed since
};

}  // namespace Ingame
