#pragma once
// Seedable random numbers. Headless runs seed it so that the same input gives the same run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed) { _generator.seed(seed); }
    // Uniform in [min, max]: both ends can come out.
    static float Range(float min, float max);
    // Uniform in [min, max): the upper end never comes out; min when max <= min.
    static int Range(int min, int max);
    static float Value() { return Range(0.0f, 1.0f); }

private:
    static inline std::mt19937 _generator{12345u};
};

}  // namespace engine
