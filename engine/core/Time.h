#pragma once
// The game clock. The host feeds it the real frame time; everything else reads it.
//
// Per engine: the clock is the current engine context's (EngineContext.h), which an engine
// begins each of its frames on. Game code reads it from anywhere (a tween, a routine, a
// component), always as the engine it runs in sees it.
#include <cstdint>

#include "engine/core/ClockState.h"
#include "engine/core/EngineContext.h"

namespace engine {

class Time {
public:
    static constexpr float MAX_REAL_DELTA = 1.0f / 3.0f;  // a stall is not replayed as one huge step
    static constexpr float DEFAULT_FIXED_DELTA = ClockState::DEFAULT_FIXED_DELTA;

    static float DeltaTime() { return Clock().deltaTime; }                  // scaled, this frame
    static float UnscaledDeltaTime() { return Clock().unscaledDeltaTime; }  // real, clamped
    static double TimeSinceStart() { return Clock().time; }                 // scaled seconds since start
    static double UnscaledTimeSinceStart() { return Clock().unscaledTime; }
    static float TimeScale() { return Clock().timeScale; }
    static void SetTimeScale(float scale) { Clock().timeScale = scale < 0.0f ? 0.0f : scale; }
    static float FixedDeltaTime() { return Clock().fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) { Clock().fixedDeltaTime = step > 0.0001f ? step : 0.0001f; }
    static std::int64_t FrameCount() { return Clock().frameCount; }
    static int TargetFrameRate() { return Clock().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { Clock().targetFrameRate = fps; }

    // Host side: begin a frame with the real time that has passed.
    static void BeginFrame(float realDelta);
    // Back to the clock of a fresh engine.
    static void Reset() { Clock() = ClockState{}; }

private:
    static ClockState& Clock() { return EngineContext::Current().Clock(); }
};

}  // namespace engine
