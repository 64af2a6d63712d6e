#pragma once
// Fades and gates a whole part of the user interface at once: its alpha multiplies the alpha of
// every element on its object and below; screens are shown and hidden by fading it.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class CanvasGroup : public Component {
public:
    static void DeclareFields(FieldDeclarer<CanvasGroup>& fields);

    float Alpha() const { return alpha; }
    // Kept within 0..1; a value that is not a number counts as 0.
    void SetAlpha(float value);
    // False: the buttons and sliders below ignore the pointer.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // False: the elements below are transparent to the pointer, which reaches what lies beneath.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
