#pragma once
// The base of the controls the player works (buttons, sliders): whether they respond.
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Selectable : public UiElement {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Interactable, active and enabled, and no canvas group above says otherwise.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(); }

protected:
    template <class T>
    static void DeclareSelectableFields(FieldDeclarer<T>& fields) {
        fields.Add("interactable", &Selectable::interactable);
    }

private:
    bool interactable = true;
};

}  // namespace engine
