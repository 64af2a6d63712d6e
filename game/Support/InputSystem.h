#pragma once
// Turns the pointer events of the game's input surface into touch, release, drag and swipe events,
// and a touch the system took away (a phone's own gesture) into a cancel: the gesture ends with
// neither a release nor a swipe.
#include "Support/MonoSingleton.h"
#include "Support/SwipeDirection.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/PointerHandlers.h"

namespace Support {

class InputSystem : public MonoSingleton<InputSystem>,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IDragHandler,
                    public engine::IPointerCancelHandler {
public:
    static void DeclareFields(engine::FieldDeclarer<InputSystem>& fields);

    engine::Event<InputSystem, engine::Vec2> OnTouchAction;
    engine::Event<InputSystem, engine::Vec2> OnReleaseAction;
    engine::Event<InputSystem, SwipeDirection> OnSwipeAction;
    engine::Event<InputSystem, engine::Vec2> OnDirectionalSwipeAction;
    engine::Event<InputSystem, engine::Vec2> OnDragAction;
    // A pressed pointer was taken away without a release; the argument is its screen position.
    engine::Event<InputSystem, engine::Vec2> OnCancelAction;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnPointerCancel(const engine::PointerEventData& eventData) override;

private:
    void CheckIfSwipeWasPerformed();

    float minimumDeltaSwipe = 2.0f;  // drag units; a release that moved less is no swipe
    bool _isHolding = false;
    bool _isAbleToInput = true;
    engine::Vec2 _deltaSwipe;
};

}  // namespace Support
