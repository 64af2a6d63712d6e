/*
 * Converts a sound to another sample rate by linear interpolation, applying a gain on the way.
 */
#include "engine/audio/Resampler.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<float> Resampler::Linear(const SoundSamples& sound, int toRate, float gain) {
    const std::vector<float>& in = sound.samples;
    // One silent sample instead of none, so that the result is never empty.
    if (in.empty() || sound.sampleRate <= 0 || toRate <= 0) return std::vector<float>(1, 0.0f);
    if (sound.sampleRate == toRate) {
        std::vector<float> out(in);
        for (float& s : out) s *= gain;
        return out;
    }
    const double step = static_cast<double>(sound.sampleRate) / toRate;  // input samples per output sample
    // Keeps the duration, to the nearest sample: 441 samples at 44100 Hz become 480 at 48000.
    const auto count = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(static_cast<double>(in.size()) / step)));
    std::vector<float> out(count);
    const std::size_t last = in.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const double position = static_cast<double>(i) * step;
        const std::size_t index = std::min(static_cast<std::size_t>(position), last);
        const float fraction = static_cast<float>(position - static_cast<double>(index));
        // Past the last input sample its value is held: doubling the rate of two samples reads
        // positions 0, 0.5, 1 and 1.5, the last two both giving the second sample.
        const float next = index < last ? in[index + 1] : in[last];
        out[i] = (in[index] + (next - in[index]) * fraction) * gain;
    }
    return out;
}

}  // namespace engine
