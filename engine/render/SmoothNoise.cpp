#include "engine/render/SmoothNoise.h"

#include <cmath>

namespace engine {
namespace {
// An integer hash with good avalanche (every input bit moves every output bit).
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

float LatticeValue(std::int64_t cell, std::uint32_t channel) {
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(cell));
    const std::uint32_t h = Hash(low ^ Hash(channel * 0x9e3779b9U));
    return static_cast<float>(h) / 4294967295.0f * 2.0f - 1.0f;
}
}  // namespace

float SmoothNoise(float position, std::uint32_t channel) {
    const float floor = std::floor(position);
    const auto cell = static_cast<std::int64_t>(floor);
    const float t = position - floor;
    const float eased = t * t * (3.0f - 2.0f * t);  // zero slope at the lattice: no kinks
    const float a = LatticeValue(cell, channel);
    const float b = LatticeValue(cell + 1, channel);
    return a + (b - a) * eased;
}

}  // namespace engine
