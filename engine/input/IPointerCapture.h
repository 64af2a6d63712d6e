#pragma once
// Something drawn over the scene whose controls take the presses on them before the scene's
// elements can (the immediate-mode GUI's fields): a press it captures, and that pointer's drags
// and release, reach no element of the scene. The pointer input asks the engine's system of this
// kind, if it has one.
#include "engine/core/MathTypes.h"

namespace engine {

class IPointerCapture {
public:
    virtual ~IPointerCapture() = default;
    // `position` in screen pixels, x right, y up, as pointer events give it.
    virtual bool CapturesPointerAt(Vec2 position) const = 0;
};

}  // namespace engine
