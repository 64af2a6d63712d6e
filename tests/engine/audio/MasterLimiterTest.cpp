// The master bus's limiter: transparent below its ceiling, never above it, and back to no
// limiting a while after an overload.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/audio/MasterLimiter.h"
#include "support/SoundMeasure.h"

namespace {

using engine::MasterLimiter;
using testing_support::Channel;
using testing_support::Peak;

constexpr int RATE = 48000;
constexpr float PI = 3.14159265f;
constexpr float ROUNDING = 1e-6f;  // a gain of ceiling / peak may give a product one step above it

// Interleaved stereo: a sine of `amplitude` on the left, `rightShare` of it on the right.
std::vector<float> Sine(float amplitude, float seconds, float rightShare = 1.0f) {
    const auto frames = static_cast<std::size_t>(seconds * RATE);
    std::vector<float> out(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float s = amplitude * std::sin(2.0f * PI * 220.0f * static_cast<float>(i) / RATE);
        out[2 * i] = s;
        out[2 * i + 1] = s * rightShare;
    }
    return out;
}

TEST(MasterLimiterTest, BelowTheCeilingTheOutputIsTheInputSampleForSample) {
    MasterLimiter limiter(RATE);
    const std::vector<float> input = Sine(MasterLimiter::CEILING, 0.5f);
    std::vector<float> output = input;
    limiter.Process(output.data(), output.size() / 2);
    EXPECT_EQ(output, input);
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST(MasterLimiterTest, AnOverloadIsHeldAtTheCeilingOnBothChannelsAndTheGainComesBackAfterIt) {
    MasterLimiter limiter(RATE);
    std::vector<float> loud = Sine(2.5f, 0.5f, 0.5f);
    limiter.Process(loud.data(), loud.size() / 2);
    EXPECT_LE(Peak(loud), MasterLimiter::CEILING + ROUNDING);
    EXPECT_GT(Peak(loud), MasterLimiter::CEILING * 0.999f) << "limited to the ceiling, not below it";
    const float gainAtTheEnd = limiter.Gain();
    EXPECT_NEAR(gainAtTheEnd, MasterLimiter::CEILING / 2.5f, 0.05f);
    for (std::size_t i = 0; i < loud.size(); i += 2) {
        ASSERT_NEAR(loud[i + 1], loud[i] * 0.5f, 1e-6f) << "one gain for both channels, frame " << i / 2;
    }

    // A quieter sound straight after: the gain comes back smoothly over the release time, without
    // a jump, and in the end lets the sound through as it is.
    const std::vector<float> quiet = Sine(0.5f, 2.0f);
    std::vector<float> after = quiet;
    limiter.Process(after.data(), RATE / 100);
    const float tenMilliseconds = 0.01f / MasterLimiter::RELEASE_SECONDS;
    EXPECT_NEAR(limiter.Gain(), 1.0f - (1.0f - gainAtTheEnd) * std::exp(-tenMilliseconds), 0.005f);
    limiter.Process(after.data() + 2 * (RATE / 100), after.size() / 2 - RATE / 100);
    EXPECT_EQ(limiter.Gain(), 1.0f);
    const std::size_t lastTenth = after.size() / 2 - RATE / 10;
    EXPECT_EQ(Channel(after, lastTenth, after.size() / 2), Channel(quiet, lastTenth, quiet.size() / 2));
}

TEST(MasterLimiterTest, ALoneSpikeIsCutToTheCeilingAndNothingBeforeItChanges) {
    MasterLimiter limiter(RATE);
    std::vector<float> signal = Sine(0.5f, 0.2f);
    signal[2000] = signal[2001] = 40.0f;  // one frame far beyond full scale
    const std::vector<float> input = signal;
    limiter.Process(signal.data(), signal.size() / 2);
    EXPECT_NEAR(signal[2000], MasterLimiter::CEILING, ROUNDING);
    EXPECT_LE(Peak(signal), MasterLimiter::CEILING + ROUNDING);
    EXPECT_EQ(Channel(signal, 0, 1000), Channel(input, 0, 1000)) << "nothing before it changes";
}

}  // namespace
