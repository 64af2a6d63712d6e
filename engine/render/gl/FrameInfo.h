#pragma once
// What a drawing layer learns about the frame it draws into.
#include <cstdint>

namespace engine::gl {

struct FrameInfo {
    int width = 0;  // drawable size in pixels (may differ from the window's size in points)
    int height = 0;
    std::int64_t frame = 0;      // the engine frame just run (engine::Time::FrameCount())
    float realDeltaTime = 0.0f;  // real seconds the frame covered, before the time scale
};

}  // namespace engine::gl
