#include "engine/core/Random.h"

namespace engine {

float Random::Range(float min, float max) {
    // A 32-bit draw divided by its own maximum reaches exactly 1, so both ends are included.
    const double unit = static_cast<double>(_generator()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<long long> distribution(min, static_cast<long long>(max) - 1);
    return static_cast<int>(distribution(_generator));
}

}  // namespace engine
