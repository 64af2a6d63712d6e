#pragma once
// A control that runs the operations bound to it when clicked: pressed and released again over
// the button with the same pointer. The content binds operations (see UiBindingList.h); code may
// also subscribe to OnClick.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBindingList.h"

namespace engine {

class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerCancelHandler {
public:
    static void DeclareFields(FieldDeclarer<Button>& fields);

    // Raised after the bound operations have run.
    Event<Button> OnClick;

    // The operations bound to the click, built from the authored lists on creation; code may add more.
    UiBindingList& Bindings() { return _bindings; }
    const UiBindingList& Bindings() const { return _bindings; }

    // Runs the bound operations, then OnClick; nothing when the button is not interactable.
    void Click();
    // Held down by a pointer that went down over it and has not been released (the drawing
    // highlights it).
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    // No click: the press is let go, so that the next one counts.
    void OnPointerCancel(const PointerEventData& eventData) override;

protected:
    void OnCreate() override;
    void OnDisable() override { _pressed = false; }

private:
    std::vector<Ref<SceneObject>> onClickTargets;
    std::vector<std::string> onClickOperations;
    std::vector<std::string> onClickArguments;
    std::vector<Ref<SceneObject>> onClickObjectArguments;

    UiBindingList _bindings;
    bool _pressed = false;
    int _pressedPointer = 0;
};

}  // namespace engine
