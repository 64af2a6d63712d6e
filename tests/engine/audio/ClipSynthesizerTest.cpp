/*
 * Renders clips straight through ClipSynthesizer, with no mixer or engine, and measures the
 * samples that come back. Pitch is read from zero crossings, loudness from peak and RMS, since the
 * exact samples of a wave are not laid down here. The envelope is also asked for directly at
 * chosen times, apart from any rendering. Each test builds its own clips, so the setters called on
 * one affect no other test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/ClipSynthesizer.h"
#include "engine/audio/SoundClip.h"
#include "support/SoundMeasure.h"

namespace {

using engine::ClipSynthesizer;
using engine::SoundClip;
using engine::SoundWave;
using testing_support::ZeroCrossingFrequency;

constexpr int RATE = 48000;

std::unique_ptr<SoundClip> Tone(SoundWave wave, float frequency, float length = 0.25f) {
    return testing_support::ToneClip(wave, frequency, length);
}

struct ToneCase {
    SoundWave wave;
    float frequency;
};

TEST(ClipSynthesizerTest, EachTonalWavePlaysItsPitchAtItsVolumeForItsLength) {
    // The second square wave is the short-period case: at 3000 Hz a period is only 48000 / 3000 =
    // 16 samples, and its pitch must still come out within 2 percent, or 60 Hz.
    const ToneCase cases[] = {{SoundWave::Square, 440},
                              {SoundWave::Sawtooth, 220},
                              {SoundWave::Sine, 1000},
                              {SoundWave::Triangle, 330},
                              {SoundWave::Square, 3000}};
    for (const ToneCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        const std::vector<float> samples = ClipSynthesizer::Render(*Tone(c.wave, c.frequency), RATE);
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(RATE / 4));
        EXPECT_NEAR(ZeroCrossingFrequency(samples, RATE), c.frequency, c.frequency * 0.02f);
        // The clip's volume is 0.5: the peak may pass it by no more than rounding, and must come
        // within a tenth of it.
        EXPECT_LE(testing_support::Peak(samples), 0.5f + 1e-5f);
        EXPECT_GT(testing_support::Peak(samples), 0.45f);
    }
}

TEST(ClipSynthesizerTest, TheSlideMovesThePitchByOctavesPerSecond) {
    const auto clip = Tone(SoundWave::Sine, 400, 1.0f);
    clip->SetFrequencySlide(1.0f);  // an octave up over the second
    const std::vector<float> samples = ClipSynthesizer::Render(*clip, RATE);
    const std::vector<float> start(samples.begin(), samples.begin() + RATE / 10);
    const std::vector<float> end(samples.end() - RATE / 10, samples.end());
    // Over a tenth of a second the measured pitch is about that of the middle, so the first part
    // is compared at 0.05 s, 400 * 2^0.05 = 414 Hz, and the last at 0.95 s, 400 * 2^0.95 = 773 Hz.
    EXPECT_NEAR(ZeroCrossingFrequency(start, RATE), 400 * std::exp2(0.05f), 15.0f);
    EXPECT_NEAR(ZeroCrossingFrequency(end, RATE), 400 * std::exp2(0.95f), 25.0f);
}

TEST(ClipSynthesizerTest, TheEnvelopeRisesOverTheAttackAndFallsToSilenceOverTheDecay) {
    const auto tone = Tone(SoundWave::Square, 200, 0.3f);
    SoundClip& clip = *tone;
    clip.SetEnvelope(0.1f, 0.1f, 0.3f);
    EXPECT_FLOAT_EQ(ClipSynthesizer::Envelope(clip, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ClipSynthesizer::Envelope(clip, 0.05f), 0.5f);
    EXPECT_FLOAT_EQ(ClipSynthesizer::Envelope(clip, 0.15f), 1.0f);
    // The decay is counted back from the clip's end: 0.05 s remain of a 0.1 s decay, which gives
    // 0.5.
    EXPECT_NEAR(ClipSynthesizer::Envelope(clip, 0.25f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(ClipSynthesizer::Envelope(clip, 0.3f), 0.0f);
    // Longer than the clip together: they meet in a lower peak rather than jump.
    clip.SetEnvelope(0.2f, 0.2f, 0.2f);
    // At 0.1 s the 0.2 s attack is half way up and the 0.2 s decay has half of its time left, so
    // both give 0.5.
    EXPECT_NEAR(ClipSynthesizer::Envelope(clip, 0.1f), 0.5f, 1e-5f);

    const std::vector<float> samples = ClipSynthesizer::Render(*Tone(SoundWave::Square, 200, 0.3f), RATE);
    // Puts the first envelope back, since the overlapping one would never reach the full level
    // that the peak check below needs.
    clip.SetEnvelope(0.1f, 0.1f, 0.3f);
    const std::vector<float> shaped = ClipSynthesizer::Render(clip, RATE);
    EXPECT_LT(std::fabs(shaped.front()), 0.01f);
    EXPECT_LT(std::fabs(shaped.back()), 0.01f);
    EXPECT_GT(testing_support::Peak(shaped), 0.45f);
    EXPECT_LT(testing_support::Rms(shaped), testing_support::Rms(samples));
}

TEST(ClipSynthesizerTest, NoiseIsTheSameEveryRenderAndFillsTheClip) {
    const auto clip = Tone(SoundWave::Noise, 4000);
    const std::vector<float> first = ClipSynthesizer::Render(*clip, RATE);
    // Exact equality: the noise may not depend on anything left over from an earlier render.
    EXPECT_EQ(first, ClipSynthesizer::Render(*clip, RATE));
    EXPECT_GT(testing_support::Rms(first), 0.2f);
    EXPECT_LE(testing_support::Peak(first), 0.5f + 1e-5f);
    // Noise mixed into a tone roughens it without changing its loudness much.
    const auto noisy = Tone(SoundWave::Sine, 500);
    noisy->SetNoise(0.3f);
    const std::vector<float> mixed = ClipSynthesizer::Render(*noisy, RATE);
    // Shows that the noise really got in; the next check shows that the mix still keeps to the
    // clip's volume of 0.5.
    EXPECT_NE(mixed, ClipSynthesizer::Render(*Tone(SoundWave::Sine, 500), RATE));
    EXPECT_LE(testing_support::Peak(mixed), 0.5f + 1e-5f);
}

}  // namespace
