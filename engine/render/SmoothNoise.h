#pragma once
// Smooth one-dimensional noise in -1..1: values at whole numbers come from a fixed hash of the
// position and the channel, smoothly blended in between. The same on every platform, so that a
// camera shake recorded in one run is the same in a replay.
#include <cstdint>

namespace engine {

float SmoothNoise(float position, std::uint32_t channel);

}  // namespace engine
