#pragma once
// What the game thread asks of the mixer, as plain data that fits a lock-free ring.
#include <cstddef>
#include <cstdint>

#include "engine/audio/SoundClip.h"

namespace engine {

struct MixerCommand {
    enum class Kind : std::uint8_t { Play, Stop, SetBusRate, SetBusPaused, SetMasterGain, StopAll, Forget };

    Kind kind = Kind::Play;
    SoundBus bus = SoundBus::Game;
    // Play: the clip's samples, owned by the audio system and not freed before a Forget of them
    // has been applied. Forget: samples about to be freed; every voice reading them stops.
    const float* samples = nullptr;
    std::size_t length = 0;
    float gain = 1.0f;    // Play: the voice's gain; SetMasterGain: the output's
    float pitch = 1.0f;   // Play: playback speed of this voice (1: as rendered)
    float rate = 1.0f;    // SetBusRate: speed of every voice of the bus, 0 to 1
    bool paused = false;  // SetBusPaused
    bool loop = false;    // Play: from the start again at the end, until stopped
    // Play: the name the voice is stopped by (0: none); Stop: the voice to stop, if it still plays.
    std::uint64_t voice = 0;
};

}  // namespace engine
