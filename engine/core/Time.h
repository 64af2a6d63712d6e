#pragma once
// The game clock. The host feeds it the real frame time; everything else reads it.
//
// Process-wide on purpose: game code reads the time scale and delta time from anywhere (a tween,
// a routine, a component), and a process runs one game at a time. An engine begins each of its
// frames here; a test that makes a new engine resets the clock (TestWorld does).
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float MAX_REAL_DELTA = 1.0f / 3.0f;  // a stall is not replayed as one huge step
    static constexpr float DEFAULT_FIXED_DELTA = 0.02f;

    static float DeltaTime() { return _deltaTime; }                  // scaled, this frame
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }  // real, clamped
    static double TimeSinceStart() { return _time; }                 // scaled seconds since start
    static double UnscaledTimeSinceStart() { return _unscaledTime; }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    static float FixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) { _fixedDeltaTime = step > 0.0001f ? step : 0.0001f; }
    static std::int64_t FrameCount() { return _frameCount; }
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Host side: begin a frame with the real time that has passed.
    static void BeginFrame(float realDelta);
    // Back to the state of a fresh program (tests).
    static void Reset();

private:
    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline float _timeScale = 1.0f;
    static inline float _fixedDeltaTime = DEFAULT_FIXED_DELTA;
    static inline std::int64_t _frameCount = 0;
    static inline int _targetFrameRate = -1;
};

}  // namespace engine
