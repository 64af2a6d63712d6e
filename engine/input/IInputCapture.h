#pragma once
// Something drawn over the scene that takes input before the scene can (the immediate-mode GUI):
// a press on one of its controls, with that pointer's drags and release, reaches no element of the
// scene; while one of its text fields is shown, the keys typed into it reach no key polling of the
// game (KeyboardMouseInput). The pointer and keyboard input ask the engine's system of this kind,
// if it has one.
#include "engine/core/MathTypes.h"

namespace engine {

class IInputCapture {
public:
    virtual ~IInputCapture() = default;
    // `position` in screen pixels, x right, y up, as pointer events give it.
    virtual bool CapturesPointerAt(Vec2 position) const = 0;
    virtual bool CapturesKeyboard() const = 0;
};

}  // namespace engine
