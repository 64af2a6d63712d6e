#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

float Random::Range(float min, float max) {
    // A 32-bit draw divided by its own maximum reaches exactly 1, so both ends are included. The
    // build compiles this file without fused multiply-adds, which would round differently on
    // machines that have them.
    const double unit = static_cast<double>(NextUInt32()) / 4294967295.0;
    const double span = static_cast<double>(max) - static_cast<double>(min);
    const double offset = span * unit;
    const float value = static_cast<float>(static_cast<double>(min) + offset);
    // Rounding to float must not step outside the range.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Multiply-and-shift with rejection (Lemire): unbiased, and only integer arithmetic on the
    // generator's outputs, so every platform draws the same. Draws whose low half falls below
    // 2^32 mod span would make some results more likely; they are drawn again.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);  // 1 .. 2^32-1
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt32()) * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint64_t threshold = (std::uint64_t{1} << 32) % span;
        while (static_cast<std::uint32_t>(product) < threshold) product = static_cast<std::uint64_t>(NextUInt32()) * span;
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

}  // namespace engine
