#pragma once
// Turns the pointer events of the game's input surface into touch, release, drag and swipe events.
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
                    public engine::IDragHandler {
public:
    static void DeclareFields(engine::FieldDeclarer<InputSystem>& fields);

    engine::Event<InputSystem, engine::Vec2> OnTouchAction;
    engine::Event<InputSystem, engine::Vec2> OnReleaseAction;
    engine::Event<InputSystem, SwipeDirection> OnSwipeAction;
    engine::Event<InputSystem, engine::Vec2> OnDirectionalSwipeAction;
    engine::Event<InputSystem, engine::Vec2> OnDragAction;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;

private:
    void CheckIfSwipeWasPerformed();

    float minimumDeltaSwipe = 2.0f;  // pixels; a release that moved less is no swipe
    bool _isHolding = false;
    bool _isAbleToInput = true;
    engine::Vec2 _deltaSwipe;
};

}  // namespace Support
