#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Mixer::ApplyQueued() {
    std::uint64_t applied = 0;
    while (auto command = _commands.TryPop()) {
        Apply(*command);
        ++applied;
    }
    if (applied > 0) _appliedCommands.fetch_add(applied, std::memory_order_relaxed);
}

void Mixer::Render(float* out, std::size_t frames) {
    ApplyQueued();
    std::fill(out, out + frames * 2, 0.0f);
    for (Voice& voice : _voices) {
        if (!voice.active) continue;
        const Bus& bus = _buses[static_cast<int>(voice.bus)];
        // A held bus keeps its voices where they are; a stopped clock is heard as silence.
        if (bus.paused || bus.rate <= 0.0f) continue;
        voice.active = MixVoice(voice, out, frames);
    }
    // The player's volume first, so that a quieter setting is limited less.
    if (_masterGain != 1.0f) {
        for (std::size_t i = 0; i < frames * 2; ++i) out[i] *= _masterGain;
    }
    _limiter.Process(out, frames);
    _renderedFrames.fetch_add(frames, std::memory_order_relaxed);
}

void Mixer::Skip(std::size_t frames) {
    ApplyQueued();
    for (Voice& voice : _voices) {
        if (!voice.active) continue;
        const Bus& bus = _buses[static_cast<int>(voice.bus)];
        if (bus.paused || bus.rate <= 0.0f) continue;
        voice.position += static_cast<double>(voice.pitch) * bus.rate * static_cast<double>(frames);
        voice.active = voice.position <= static_cast<double>(voice.length - 1);
    }
}

bool Mixer::MixVoice(Voice& voice, float* out, std::size_t frames) const {
    const double step = static_cast<double>(voice.pitch) * _buses[static_cast<int>(voice.bus)].rate;
    const double last = static_cast<double>(voice.length - 1);
    double position = voice.position;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        if (position > last) {
            voice.position = position;
            return false;
        }
        const auto index = static_cast<std::size_t>(position);
        const float fraction = static_cast<float>(position - static_cast<double>(index));
        const float next = index + 1 < voice.length ? voice.samples[index + 1] : 0.0f;
        const float sample = (voice.samples[index] + (next - voice.samples[index]) * fraction) * voice.gain;
        out[2 * frame] += sample;
        out[2 * frame + 1] += sample;
        position += step;
    }
    voice.position = position;
    return position <= last;
}

void Mixer::Apply(const MixerCommand& command) {
    switch (command.kind) {
        case MixerCommand::Kind::Play: Start(command); break;
        case MixerCommand::Kind::SetBusRate: _buses[static_cast<int>(command.bus)].rate = std::clamp(command.rate, 0.0f, 1.0f); break;
        case MixerCommand::Kind::SetBusPaused: _buses[static_cast<int>(command.bus)].paused = command.paused; break;
        case MixerCommand::Kind::SetMasterGain: _masterGain = std::max(0.0f, command.gain); break;
        case MixerCommand::Kind::StopAll:
            for (Voice& voice : _voices) voice.active = false;
            break;
    }
}

void Mixer::Start(const MixerCommand& command) {
    if (command.samples == nullptr || command.length == 0 || command.pitch <= 0.0f) return;
    // A free voice, else the one that started first: a new sound matters more than an old tail.
    Voice* chosen = nullptr;
    for (Voice& voice : _voices) {
        if (!voice.active) {
            chosen = &voice;
            break;
        }
        if (chosen == nullptr || voice.started < chosen->started) chosen = &voice;
    }
    if (chosen->active) ++_stolen;
    *chosen = Voice{command.samples, command.length, 0.0, command.gain, command.pitch, command.bus, ++_started, true};
}

int Mixer::PlayingVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.active; }));
}

}  // namespace engine
