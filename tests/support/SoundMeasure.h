#pragma once
// Sound in tests: plain clips to play, loudness and pitch measured from the samples themselves,
// and the event log's lines kept in memory.
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/EventLog.h"
#include "engine/platform/ITextOutput.h"

namespace testing_support {

// A steady tone of `seconds`, without attack or decay.
inline std::unique_ptr<engine::SoundClip> ToneClip(engine::SoundWave wave, float frequency, float seconds, float volume = 0.5f) {
    auto clip = std::make_unique<engine::SoundClip>();
    clip->SetWave(wave);
    clip->SetFrequency(frequency);
    clip->SetEnvelope(0.0f, 0.0f, seconds);
    clip->SetVolume(volume);
    return clip;
}

// One channel of interleaved stereo, frames [from, to).
inline std::vector<float> Channel(const std::vector<float>& stereo, std::size_t from, std::size_t to, int channel = 0) {
    std::vector<float> out;
    for (std::size_t frame = from; frame < to && 2 * frame + 1 < stereo.size(); ++frame) out.push_back(stereo[2 * frame + channel]);
    return out;
}

inline float Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

inline float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::fmax(peak, std::fabs(s));
    return peak;
}

// Hertz from the sign changes of the stretch between the first and the last sample louder than
// `floor` (two changes a period); 0 when there are too few.
inline float ZeroCrossingFrequency(const std::vector<float>& samples, int sampleRate, float floor = 0.01f) {
    std::size_t first = samples.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) > floor) {
            if (first == samples.size()) first = i;
            last = i;
        }
    }
    if (first >= last) return 0.0f;
    int crossings = 0;
    std::size_t firstCrossing = 0;
    std::size_t lastCrossing = 0;
    for (std::size_t i = first + 1; i <= last; ++i) {
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) {
            if (crossings == 0) firstCrossing = i;
            lastCrossing = i;
            ++crossings;
        }
    }
    if (crossings < 3) return 0.0f;
    const double seconds = static_cast<double>(lastCrossing - firstCrossing) / sampleRate;
    return static_cast<float>((crossings - 1) / 2.0 / seconds);
}

// The event log's lines for as long as it lives.
class EventLogLines : public engine::ITextOutput {
public:
    EventLogLines() { engine::EventLog::SetOutput(this); }
    ~EventLogLines() override { engine::EventLog::SetOutput(nullptr); }
    EventLogLines(const EventLogLines&) = delete;
    EventLogLines& operator=(const EventLogLines&) = delete;

    bool Write(std::string_view text) override {
        lines.emplace_back(text);
        return true;
    }
    // The lines whose event is `event`.
    std::vector<std::string> Of(const std::string& event) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.find("\"event\":\"" + event + "\"") != std::string::npos) found.push_back(line);
        }
        return found;
    }

    std::vector<std::string> lines;
};

}  // namespace testing_support
