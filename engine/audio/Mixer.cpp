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
    // Release: the producer frees forgotten samples once it sees the count, after every read of them.
    if (applied > 0) _appliedCommands.fetch_add(applied, std::memory_order_release);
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
        // A loop goes round as it would when heard; a sound played once ends past its last sample.
        if (voice.loop) {
            voice.position = std::fmod(voice.position, static_cast<double>(voice.length));
        } else {
            voice.active = voice.position <= static_cast<double>(voice.length - 1);
        }
    }
}

bool Mixer::MixVoice(Voice& voice, float* out, std::size_t frames) const {
    const double step = static_cast<double>(voice.pitch) * _buses[static_cast<int>(voice.bus)].rate;
    const double length = static_cast<double>(voice.length);
    const double last = length - 1.0;
    double position = voice.position;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        if (voice.loop) {
            // Round from the end to the start, the gap between them read as between two samples.
            if (position >= length) position = std::fmod(position, length);
        } else if (position > last) {
            voice.position = position;
            return false;
        }
        const auto index = static_cast<std::size_t>(position);
        const float fraction = static_cast<float>(position - static_cast<double>(index));
        const float after = voice.loop ? voice.samples[0] : 0.0f;
        const float next = index + 1 < voice.length ? voice.samples[index + 1] : after;
        const float sample = (voice.samples[index] + (next - voice.samples[index]) * fraction) * voice.gain;
        out[2 * frame] += sample;
        out[2 * frame + 1] += sample;
        position += step;
    }
    voice.position = position;
    return voice.loop || position <= last;
}

void Mixer::Apply(const MixerCommand& command) {
    switch (command.kind) {
        case MixerCommand::Kind::Play: Start(command); break;
        case MixerCommand::Kind::Stop:
            for (Voice& voice : _voices) {
                if (voice.active && command.voice != 0 && voice.id == command.voice) voice.active = false;
            }
            break;
        case MixerCommand::Kind::SetBusRate: _buses[static_cast<int>(command.bus)].rate = std::clamp(command.rate, 0.0f, 1.0f); break;
        case MixerCommand::Kind::SetBusPaused: _buses[static_cast<int>(command.bus)].paused = command.paused; break;
        case MixerCommand::Kind::SetMasterGain: _masterGain = std::max(0.0f, command.gain); break;
        case MixerCommand::Kind::StopAll:
            for (Voice& voice : _voices) voice.active = false;
            break;
        case MixerCommand::Kind::Forget:
            for (Voice& voice : _voices) {
                if (voice.active && voice.samples == command.samples) voice.active = false;
            }
            break;
    }
}

Mixer::Voice& Mixer::Choose() {
    Voice* oldest = nullptr;
    Voice* oldestOnce = nullptr;
    for (Voice& voice : _voices) {
        if (!voice.active) return voice;
        if (oldest == nullptr || voice.started < oldest->started) oldest = &voice;
        if (!voice.loop && (oldestOnce == nullptr || voice.started < oldestOnce->started)) oldestOnce = &voice;
    }
    // A new sound matters more than an old tail; a loop plays on, since nothing would start it again.
    return oldestOnce != nullptr ? *oldestOnce : *oldest;
}

void Mixer::Start(const MixerCommand& command) {
    if (command.samples == nullptr || command.length == 0 || command.pitch <= 0.0f) return;
    Voice& chosen = Choose();
    if (chosen.active) ++_stolen;
    chosen = Voice{command.samples, command.length, 0.0,           command.gain, command.pitch,
                   command.bus,     ++_started,     command.voice, command.loop, true};
}

int Mixer::PlayingVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.active; }));
}

}  // namespace engine
