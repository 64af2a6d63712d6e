/*
 * Advances the process-wide clock by one frame at a time: the real delta is clamped first and then
 * feeds both totals, so neither the scaled nor the unscaled time includes the rest of a stall.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float realDelta) {
    if (realDelta < 0.0f) realDelta = 0.0f;
    if (realDelta > MAX_REAL_DELTA) realDelta = MAX_REAL_DELTA;
    _unscaledDeltaTime = realDelta;
    _deltaTime = realDelta * _timeScale;
    _time += _deltaTime;
    _unscaledTime += realDelta;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = 0.0f;
    _unscaledDeltaTime = 0.0f;
    _time = 0.0;
    _unscaledTime = 0.0;
    _timeScale = 1.0f;
    _fixedDeltaTime = DEFAULT_FIXED_DELTA;
    _frameCount = 0;
    _targetFrameRate = -1;
}

}  // namespace engine
