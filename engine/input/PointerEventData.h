#pragma once
#include "engine/core/MathTypes.h"

namespace engine {

// One pointer event as a receiver sees it. Screen coordinates: pixels, x right, y up.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;  // where the pointer is now
    // Movement since this pointer's previous event (zero for a press), in drag units: screen
    // pixels times DragUnits::PerPixel(), so that a finger's movement counts the same on
    // every screen.
    Vec2 delta;
};

}  // namespace engine
