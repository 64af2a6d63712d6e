/*
 * Runs the message reveal as a routine that rebuilds the label's text step by step, restarted on
 * each activation with the buttons hidden. Two paths end in RevealButtons: the routine reaching
 * its last unit, or a touch that stops it and waits a short pause. Both work from the copies of
 * the message taken on creation, since the label itself is overwritten while typing.
 */
#include "UiFeedbackScreenController.h"

#include "Extensions/ComponentExtensions.h"
#include "Extensions/RoutineExtensions.h"
#include "Support/InputSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf16.h"
#include "engine/ui/UiTweens.h"

void UiFeedbackScreenController::DeclareFields(engine::FieldDeclarer<UiFeedbackScreenController>& fields) {
    fields.Add("displayedText", &UiFeedbackScreenController::displayedText).Required();
    fields.Add("buttonsParentCanvas", &UiFeedbackScreenController::buttonsParentCanvas).Required();
    fields.Add("spawnDelayTime", &UiFeedbackScreenController::spawnDelayTime);
    fields.Add("letterSpawnPeriod", &UiFeedbackScreenController::letterSpawnPeriod);
    fields.Add("fadeAnimationSpeed", &UiFeedbackScreenController::fadeAnimationSpeed).Min(0);
    fields.Add("pauseBeforeButtonsWillBeShown", &UiFeedbackScreenController::pauseBeforeButtonsWillBeShown);
}

// Must read the label before the first SpawnText, which blanks it. Without a label the message
// stays empty, and the buttons come right after the spawn delay.
void UiFeedbackScreenController::OnCreate() {
    if (const engine::RichTextLabel* label = displayedText.Get()) _text = label->Text();
    _letters = engine::Utf16::FromUtf8(_text);
    _waitSpawnDelayTime = engine::WaitForSecondsObject(letterSpawnPeriod);
}

void UiFeedbackScreenController::OnEnable() {
    SpawnText();
    HideButtons();
}

void UiFeedbackScreenController::OnStart() {
    if (Support::InputSystem* input = Support::InputSystem::Instance()) {
        // Subscribed once at start and dropped only on destruction, so touches can still arrive
        // while the screen is inactive.
        _connections += input->OnTouchAction.Subscribe(this, &UiFeedbackScreenController::SkipTextRevealEffect);
    }
}

void UiFeedbackScreenController::OnDestroy() {
    _connections.Clear();
    _buttonFadeTween.Kill();
}

void UiFeedbackScreenController::ShowText(const std::string& text) {
    if (engine::RichTextLabel* label = displayedText.Get()) label->SetText(text);
}

void UiFeedbackScreenController::SpawnText() {
    StopAllRoutines();
    StartRoutine(SpawnTextRoutine());
}

// With the message "a<b>c" the label shows "a", then "a<b>", then "a<b>c", one letter period after
// each: a whole tag costs as much as a single letter.
engine::Routine UiFeedbackScreenController::SpawnTextRoutine() {
    std::string shown;
    ShowText(shown);
    co_await engine::WaitSeconds{spawnDelayTime};
    bool isTag = false;
    std::u16string tag;
    char16_t highHalf = 0;  // the first unit of a pair, held until its second
    for (const char16_t c : _letters) {
        if (c == u'<') {
            isTag = true;
            tag.push_back(c);
        } else if (c == u'>') {
            isTag = false;
            shown += engine::Utf16::ToUtf8(tag);
            tag.clear();
            shown += '>';
            ShowText(shown);
            co_await _waitSpawnDelayTime;
        } else if (isTag) {
            tag.push_back(c);
        } else {
            if (engine::Utf16::IsHighSurrogate(c)) {
                highHalf = c;
            } else {
                // For U+1F600 the units are D83D and DE00: the first is only held, the second
                // completes the pair, and both are converted together. Zero in highHalf means that
                // no half is waiting.
                const char16_t pair[2] = {highHalf, c};
                shown += highHalf != 0 ? engine::Utf16::ToUtf8({pair, 2}) : engine::Utf16::ToUtf8({&c, 1});
                highHalf = 0;
                ShowText(shown);
            }
            co_await _waitSpawnDelayTime;
        }
    }
    RevealButtons();
}

void UiFeedbackScreenController::SkipTextRevealEffect(engine::Vec2) {
    // The typing has to stop first, or its next step would put a partial text back over the whole
    // one.
    StopAllRoutines();
    ShowText(_text);
    // Nothing runs on an inactive screen; the buttons follow the next activation's typing.
    if (!GetSceneObject().ActiveInHierarchy()) return;
    Extensions::RoutineExtensions::WaitAndDo(*this, pauseBeforeButtonsWillBeShown, [this] { RevealButtons(); });
}

void UiFeedbackScreenController::RevealButtons() {
    // An earlier fade still running would go on changing the same alpha as the new one.
    _buttonFadeTween.Kill();
    engine::CanvasGroup* buttons = buttonsParentCanvas.Get();
    if (buttons == nullptr) return;
    Extensions::ComponentExtensions::SetObjectActive(*buttons);
    buttons->SetAlpha(0.0f);
    _buttonFadeTween = engine::UiTweens::Fade(*buttons, 1.0f, fadeAnimationSpeed);
}

void UiFeedbackScreenController::HideButtons() {
    // Ends a fade left from the previous activation, so that it doesn't run on against the hidden
    // group.
    _buttonFadeTween.Kill();
    if (engine::CanvasGroup* buttons = buttonsParentCanvas.Get()) Extensions::ComponentExtensions::SetObjectInactive(*buttons);
}
