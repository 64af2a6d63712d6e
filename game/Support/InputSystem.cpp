/*
 * Passes pointer events on as game events and decides at pointer-up whether the release was a
 * swipe. The swipe is judged by the delta of the pointer-up event itself, not by the distance from
 * the touch position.
 */
#include "Support/InputSystem.h"

#include "Extensions/VectorExtensions.h"

namespace Support {

void InputSystem::DeclareFields(engine::FieldDeclarer<InputSystem>& fields) {
    fields.Add("minimumDeltaSwipe", &InputSystem::minimumDeltaSwipe);
}

void InputSystem::OnPointerDown(const engine::PointerEventData& eventData) {
    if (!_isAbleToInput) return;
    OnTouchAction.Raise(eventData.position);
    _isHolding = true;
}

void InputSystem::OnDrag(const engine::PointerEventData& eventData) {
    if (!_isAbleToInput) return;
    OnDragAction.Raise(eventData.delta);
}

void InputSystem::OnPointerUp(const engine::PointerEventData& eventData) {
    if (!_isAbleToInput) return;
    OnReleaseAction.Raise(eventData.position);
    // Must be cleared before the check below, which returns at once while a pointer is held.
    _isHolding = false;
    _deltaSwipe = eventData.delta;
    CheckIfSwipeWasPerformed();
}

void InputSystem::OnPointerCancel(const engine::PointerEventData& eventData) {
    if (!_isAbleToInput) return;
    OnCancelAction.Raise(eventData.position);
    _isHolding = false;
}

void InputSystem::CheckIfSwipeWasPerformed() {
    if (_isHolding) return;
    const float length = _deltaSwipe.Magnitude();
    if (length < minimumDeltaSwipe) return;
    if (!_isAbleToInput) return;
    const engine::Vec2 absolute = Extensions::VectorExtensions::Abs(_deltaSwipe);
    // With a minimum of 0 a zero delta gets this far, and it has no direction to normalize.
    if (length <= 0.0f) return;
    OnDirectionalSwipeAction.Raise(_deltaSwipe.Normalized());
    // The larger component picks the direction: (3, 1) gives Right. With equal components, as in
    // (2, 2), just the directional event is raised.
    if (absolute.x > absolute.y && _deltaSwipe.x > 0.0f) OnSwipeAction.Raise(SwipeDirection::Right);
    if (absolute.x > absolute.y && _deltaSwipe.x < 0.0f) OnSwipeAction.Raise(SwipeDirection::Left);
    if (absolute.x < absolute.y && _deltaSwipe.y > 0.0f) OnSwipeAction.Raise(SwipeDirection::Up);
    if (absolute.x < absolute.y && _deltaSwipe.y < 0.0f) OnSwipeAction.Raise(SwipeDirection::Down);
    _deltaSwipe = engine::Vec2::Zero();
}

}  // namespace Support
