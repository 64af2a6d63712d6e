#pragma once
// What the game clock of one engine context holds (Time.h reads and writes it).
#include <cstdint>

namespace engine {

struct ClockState {
    static constexpr float DEFAULT_FIXED_DELTA = 0.02f;

    float deltaTime = 0.0f;          // scaled, this frame
    float unscaledDeltaTime = 0.0f;  // real, clamped
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = DEFAULT_FIXED_DELTA;
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the host goes
};

}  // namespace engine
