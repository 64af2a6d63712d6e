/*
 * Renders a clip by stepping a phase through the wave's period one sample at a time. Each step
 * takes the tone at the current phase, advances the phase by the gliding frequency, blends in
 * noise and scales the result by the clip's volume and envelope. The generator and phase are local
 * to one render, so nothing carries over between clips.
 */
#include "engine/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/SoundClip.h"

namespace engine {

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr std::uint32_t NOISE_SEED = 0x9E3779B9u;

// Xorshift32: small, fast and the same on every platform.
class NoiseSource {
public:
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0 to 2, and subtracting 1 centres it on zero.
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    // Must not be 0: shifts and xors of zero give zero, and the noise would stay stuck at -1.
    std::uint32_t _state = NOISE_SEED;
};

// One period of the tone at `phase` in [0, 1).
float Tone(SoundWave wave, double phase, float dutyCycle) {
    switch (wave) {
        case SoundWave::Square: return phase < dutyCycle ? 1.0f : -1.0f;
        case SoundWave::Sawtooth: return static_cast<float>(2.0 * phase - 1.0);
        case SoundWave::Sine: return static_cast<float>(std::sin(TWO_PI * phase));
        case SoundWave::Triangle: return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case SoundWave::Noise: return 0.0f;  // drawn by the caller, once per half period
    }
    return 0.0f;
}

}  // namespace

float ClipSynthesizer::Envelope(const SoundClip& clip, float seconds) {
    float gain = 1.0f;
    if (clip.Attack() > 0.0f) gain = std::min(gain, seconds / clip.Attack());
    // Falls to 0 at the clip's end: with length 0.2 and decay 0.1, the gain at 0.15 s is 0.5.
    if (clip.Decay() > 0.0f) gain = std::min(gain, (clip.Length() - seconds) / clip.Decay());
    return std::clamp(gain, 0.0f, 1.0f);
}

std::vector<float> ClipSynthesizer::Render(const SoundClip& clip, int sampleRate) {
    const std::size_t count = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(clip.Length() * sampleRate)));
    std::vector<float> samples(count);
    NoiseSource noise;
    const double step = 1.0 / sampleRate;
    const double nyquist = 0.5 * sampleRate;
    double phase = 0.0;
    float held = noise.Next();  // the noise wave holds a value for half a period
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * step;
        // The slide counts octaves: 440 Hz with a slide of -1 is at 220 Hz after one second. The
        // upper clamp keeps a step within half a period.
        const double frequency =
            std::clamp(clip.Frequency() * std::exp2(clip.FrequencySlide() * t), static_cast<double>(SoundClip::MIN_FREQUENCY), nyquist);
        float value = Tone(clip.Wave(), phase, clip.DutyCycle());
        phase += frequency * step;
        if (clip.Wave() == SoundWave::Noise) {
            value = held;
            // One subtraction is enough, as the phase was below 0.5 and a step adds at most 0.5.
            if (phase >= 0.5) {
                held = noise.Next();
                phase -= 0.5;
            }
        } else if (phase >= 1.0) {
            phase -= std::floor(phase);
        }
        // A crossfade rather than a sum, so the blend stays within -1 to 1.
        if (clip.Noise() > 0.0f) value = value * (1.0f - clip.Noise()) + noise.Next() * clip.Noise();
        samples[i] = value * clip.Volume() * Envelope(clip, static_cast<float>(t));
    }
    return samples;
}

}  // namespace engine
