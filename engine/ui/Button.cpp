#include "engine/ui/Button.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Button::DeclareFields(FieldDeclarer<Button>& fields) {
    DeclareSelectableFields(fields);
    fields.Add("onClickTargets", &Button::onClickTargets);
    fields.Add("onClickOperations", &Button::onClickOperations);
    fields.Add("onClickArguments", &Button::onClickArguments);
    fields.Add("onClickObjectArguments", &Button::onClickObjectArguments);
}

void Button::OnCreate() {
    _bindings.Resolve(*this, "onClick", onClickTargets, onClickOperations, onClickArguments, onClickObjectArguments);
}

void Button::Click() {
    // Tested here as well as at the press, because the button may stop being interactable before
    // the release, and code may call this directly.
    if (!IsInteractable()) return;
    _bindings.Invoke();
    OnClick.Raise();
}

void Button::OnPointerDown(const PointerEventData& eventData) {
    if (_pressed || !IsInteractable()) return;  // one pointer at a time
    _pressed = true;
    _pressedPointer = eventData.pointerId;
}

void Button::OnPointerUp(const PointerEventData& eventData) {
    if (!_pressed || eventData.pointerId != _pressedPointer) return;
    // Cleared before the check below, so a release outside also ends the press, and code run by
    // the click sees the button as released.
    _pressed = false;
    // Sliding off the button before lifting the finger cancels the click.
    const RectTransform* rect = GetRectTransform();
    if (rect && !rect->ContainsScreenPoint(eventData.position)) return;
    Click();
}

void Button::OnPointerCancel(const PointerEventData& eventData) {
    if (eventData.pointerId == _pressedPointer) _pressed = false;
}

}  // namespace engine
