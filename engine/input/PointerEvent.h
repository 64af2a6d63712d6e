#pragma once
// One pointer event (touch or mouse) as a host hands it to the engine: the same record for the
// headless script, a window's events and tests.
#include "engine/core/MathTypes.h"

namespace engine {

struct PointerEvent {
    // Cancel: the pointer is gone without a release (the system took the touch for a gesture of
    // its own); what its press began is abandoned, not completed.
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    int pointerId = 0;  // which finger or button; a press, its moves and its release share it
    Vec2 position;      // screen pixels, x right, y up
};

}  // namespace engine
