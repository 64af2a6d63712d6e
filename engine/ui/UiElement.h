#pragma once
// The base of the elements that the pointer can hit (images, labels, buttons, sliders): an area
// on the screen given by the RectTransform of the same object, and the drawing order.
#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class RectTransform;

class UiElement : public Component, public IPointerHitTarget {
public:
    // The rectangle of this element's object; null when it has none (then nothing hits it).
    RectTransform* GetRectTransform() const;

    bool ContainsScreenPoint(Vec2 screenPosition) const override;
    int HitOrder() const override;

    // The product of the alphas of the canvas groups on this object and above it.
    float GroupAlpha() const;
    // False when a canvas group on this object or above lets the pointer through.
    bool GroupsBlockRaycasts() const;
    // False when a canvas group on this object or above is not interactable.
    bool GroupsAllowInteraction() const;

protected:
    // Whether this element takes part in hit tests at all (an image may opt out).
    virtual bool IsRaycastTarget() const { return true; }
};

}  // namespace engine
