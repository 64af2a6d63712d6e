#pragma once
// The feedback screen: types its label's authored message out letter by letter, each time its
// object is activated, then fades in its buttons. Mark-up tags reach the label whole, never in
// pieces. A touch on the input surface skips the typing: the whole message at once, the buttons
// after a short pause.
//
// The typing steps through the message in 16-bit units, so a character outside the basic plane
// takes two letter periods; its first step adds nothing, so the label never holds half of it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichTextLabel.h"

class UiFeedbackScreenController : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<UiFeedbackScreenController>& fields);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void SpawnText();
    engine::Routine SpawnTextRoutine();
    void SkipTextRevealEffect(engine::Vec2 touchPosition);
    void RevealButtons();
    void HideButtons();
    void ShowText(const std::string& text);

    engine::Ref<engine::RichTextLabel> displayedText;
    engine::Ref<engine::CanvasGroup> buttonsParentCanvas;
    float spawnDelayTime = 1.1f;                 // seconds from the start of the typing to the first letter
    float letterSpawnPeriod = 0.05f;             // seconds between letters
    float fadeAnimationSpeed = 1.0f;             // seconds of the buttons' fade in (a duration)
    float pauseBeforeButtonsWillBeShown = 0.5f;  // seconds from a skip to the buttons' fade in

    std::u16string _letters;  // the message in 16-bit units, taken on creation
    std::string _text;        // the whole message, taken on creation
    engine::Tween _buttonFadeTween;
    // Made on creation from letterSpawnPeriod: a later change of the period has no effect.
    engine::WaitForSecondsObject _waitSpawnDelayTime{0.0f};
    engine::Connections _connections;
};
