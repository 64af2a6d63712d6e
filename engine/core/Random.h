#pragma once
// Seedable random numbers, the same sequence for a seed on every platform and standard library,
// so that a run recorded natively replays anywhere. The generator is the 32-bit Mersenne Twister,
// whose output the C++ standard fixes bit for bit; the standard's distributions are not fixed, so
// ranges are drawn with our own arithmetic below. Per engine: the generator is the current engine
// context's (EngineContext.h), so that two engines in one process draw each its own sequence.
#include <cstdint>
#include <random>

#include "engine/core/EngineContext.h"

namespace engine {

// One engine context's generator (EngineContext::Random()).
struct RandomState {
    std::mt19937 generator{12345u};
};

class Random {
public:
    static void Seed(std::uint32_t seed) { Generator().seed(seed); }
    // The generator's next raw 32-bit output.
    static std::uint32_t NextUInt32() { return static_cast<std::uint32_t>(Generator()()); }
    // Uniform in [min, max]: both ends can come out.
    static float Range(float min, float max);
    // Uniform in [min, max): the upper end never comes out; min when max <= min.
    static int Range(int min, int max);
    static float Value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937& Generator() { return EngineContext::Current().RandomSource().generator; }
};

}  // namespace engine
