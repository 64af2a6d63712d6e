// Known draws: the same seed must give these numbers on every platform and standard library, so a
// change of generator or of range arithmetic shows here (a recorded run would no longer replay).
// The expected values come from an independent implementation of the same algorithms.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace {

TEST(RandomDrawTest, GeneratorIsTheStandardMersenneTwister) {
    // The C++ standard fixes this value: the 10000th output after the default seed.
    engine::Random::Seed(5489u);
    for (int i = 0; i < 9999; ++i) engine::Random::NextUInt32();
    EXPECT_EQ(engine::Random::NextUInt32(), 4123659995u);
}

struct IntDraws {
    std::uint32_t seed;
    int min, max;
    std::vector<int> expected;
};

TEST(RandomDrawTest, IntegerRangesDrawKnownValues) {
    const IntDraws cases[] = {
        {1, 0, 6, {2, 5, 4, 5, 0, 0, 1, 5}},
        // A span near 2^32, where the unbiased method has to draw again (seed 3 does at once).
        {3, -1000000000, 2000000000, {-787825360, 1124443466, 1519847126}},
    };
    for (const auto& c : cases) {
        engine::Random::Seed(c.seed);
        std::vector<int> drawn;
        for (std::size_t i = 0; i < c.expected.size(); ++i) drawn.push_back(engine::Random::Range(c.min, c.max));
        EXPECT_EQ(drawn, c.expected) << "seed " << c.seed << ", range " << c.min << ".." << c.max;
    }
}

TEST(RandomDrawTest, FloatRangesDrawKnownValues) {
    // After seed 1 and twelve integer draws, as a game would mix them.
    engine::Random::Seed(1u);
    for (int i = 0; i < 8; ++i) engine::Random::Range(0, 6);
    for (int i = 0; i < 4; ++i) engine::Random::Range(-1000000000, 2000000000);
    const std::vector<float> wide = {-0.6839629411697388f, 1.2821297645568848f, 0.8692170977592468f, 4.03002405166626f};
    for (float expected : wide) EXPECT_EQ(engine::Random::Range(-2.5f, 7.25f), expected);
    const std::vector<float> unit = {0.3967674672603607f, 0.9355390667915344f, 0.5388167500495911f};
    for (float expected : unit) EXPECT_EQ(engine::Random::Value(), expected);
}

}  // namespace
