#pragma once
// Steps a test world frame by frame until a condition holds, and tells how long that took.
#include <functional>
#include <optional>

#include "support/TestWorld.h"

namespace testing_support {

// The real seconds stepped until `reached` held (0 when it holds already), or nothing when it
// did not within `limit` seconds.
inline std::optional<float> SecondsUntil(TestWorld& world, const std::function<bool()>& reached, float limit = 10.0f) {
    float elapsed = 0.0f;
    while (elapsed <= limit) {
        if (reached()) return elapsed;
        world.StepFrame();
        elapsed += TestWorld::FRAME_TIME;
    }
    return std::nullopt;
}

}  // namespace testing_support
