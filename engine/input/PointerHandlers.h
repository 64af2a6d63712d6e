#pragma once
// Interfaces a component implements to receive pointer events for the element it sits on.
#include "engine/core/MathTypes.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// A press the system took away before its release: no release follows, and a handler abandons
// what the press began (a button does not click, an aim does not fire).
class IPointerCancelHandler {
public:
    virtual ~IPointerCancelHandler() = default;
    virtual void OnPointerCancel(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

// An element with an area on the screen. Pointer presses go to the topmost element whose area
// holds the point; an object with handlers but no area receives presses anywhere, below all areas.
class IPointerHitTarget {
public:
    virtual ~IPointerHitTarget() = default;
    virtual bool ContainsScreenPoint(Vec2 screenPosition) const = 0;
    // Higher is nearer the viewer; equal orders fall back to the later object of the scene.
    virtual int HitOrder() const { return 0; }
};

}  // namespace engine
