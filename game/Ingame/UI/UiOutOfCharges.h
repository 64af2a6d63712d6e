#pragma once
// The out-of-charges message: when a release cannot become a dash it blinks in place of the
// charge row for messageDuration seconds of scaled time, with a soft haptic; the row is hidden
// meanwhile. The message's object carries the canvas group it fades.
#include "engine/core/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace Ingame::UI {

class UiOutOfCharges : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<UiOutOfCharges>& fields) {
        fields.Add("animationSpeed", &UiOutOfCharges::animationSpeed).Min(0);
        fields.Add("messageDuration", &UiOutOfCharges::messageDuration);
    }

    // Starts the message again from the top (a message under way is abandoned).
    void TriggerMessage();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Connections _subscriptions;  // ended on destruction
    engine::Routine OutOfChargesRoutine();
    static void SetChargesShown(bool shown);

    // Below 0.2 per frame the alpha only hovers near 1; at 60 frames a second a full blink needs 12.
    float animationSpeed = 12.0f;  // alpha per second of scaled time
    float messageDuration = 1.0f;  // seconds of scaled time
    engine::Ref<engine::CanvasGroup> _canvasGroupComponent;
};

}  // namespace Ingame::UI
