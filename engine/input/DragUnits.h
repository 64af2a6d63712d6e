#pragma once
// The unit a drag's movement is counted in: 1/96 inch, so that the same movement of a finger aims
// as far on a phone as with a mouse in a window. The host says how many of those units one screen
// pixel is: 1 in a desktop window and headless (their pixel is taken as 1/96 inch), 0.6 on a
// touch screen's page (a phone's CSS pixel is about 1/160 inch). Pointer input scales every
// movement it delivers by it; positions stay in pixels.
//
// Per engine, as the screen is: kept on the current engine context (engine/core/EngineContext.h).
#include "engine/core/EngineContext.h"
#include "engine/core/MathTypes.h"

namespace engine {

class DragUnits {
public:
    // Anything but a finite number above 0 is taken as 1.
    static void SetPerPixel(float units);
    static float PerPixel() { return Current().perPixel; }
    // A movement in screen pixels, in drag units.
    static Vec2 FromPixels(Vec2 moved) { return moved * PerPixel(); }
    static void Reset() { SetPerPixel(1.0f); }

private:
    // The drag unit of one engine context.
    struct State {
        float perPixel = 1.0f;
    };
    static State& Current() { return EngineContext::Current().State<State>(); }
};

}  // namespace engine
