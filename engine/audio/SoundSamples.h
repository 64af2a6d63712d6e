#pragma once
// A sound read from a file, before the mixer sees it: one channel of samples at the file's own
// rate. Files of more channels are mixed down to one, as the mixer's voices are. The limits of
// what the decoders read are here, so that each says the same of the same fault.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SoundSamples {
    static constexpr int MIN_SAMPLE_RATE = 8000;
    static constexpr int MAX_SAMPLE_RATE = 192000;
    static constexpr int MAX_CHANNELS = 8;

    int sampleRate = 0;          // hertz; above 0 once read
    std::vector<float> samples;  // mono, full scale at ±1

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }

    // Why a file of this layout is not read, if it is not.
    static std::optional<std::string> LayoutProblem(int channels, int sampleRate) {
        if (channels < 1 || channels > MAX_CHANNELS) {
            return std::to_string(channels) + " channels are not read (1 to " + std::to_string(MAX_CHANNELS) + " are)";
        }
        if (sampleRate < MIN_SAMPLE_RATE || sampleRate > MAX_SAMPLE_RATE) {
            return "a rate of " + std::to_string(sampleRate) + " samples a second is not read (" + std::to_string(MIN_SAMPLE_RATE) +
                   " to " + std::to_string(MAX_SAMPLE_RATE) + " are)";
        }
        return std::nullopt;
    }
    // What a decoder says of a sound longer than it reads.
    static std::string LongerThan(double maxSeconds) {
        return "it lasts longer than " + std::to_string(static_cast<long>(maxSeconds)) + " seconds, the most that is read";
    }
};

}  // namespace engine
