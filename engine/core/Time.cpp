/*
 * Advances the current engine's clock by one frame, in real and in scaled time.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float realDelta) {
    if (realDelta < 0.0f) realDelta = 0.0f;
    if (realDelta > MAX_REAL_DELTA) realDelta = MAX_REAL_DELTA;
    ClockState& clock = Clock();
    clock.unscaledDeltaTime = realDelta;
    // At scale 0.5, a stall of 2 s counts as 1/3 s real and 1/6 s scaled.
    clock.deltaTime = realDelta * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.unscaledTime += realDelta;
    ++clock.frameCount;
}

}  // namespace engine
