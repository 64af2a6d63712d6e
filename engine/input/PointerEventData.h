#pragma once
#include "engine/core/MathTypes.h"

namespace engine {

// One pointer event as a receiver sees it. Screen coordinates: pixels, x right, y up.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;  // where the pointer is now
    Vec2 delta;     // movement since this pointer's previous event (zero for a press)
};

}  // namespace engine
