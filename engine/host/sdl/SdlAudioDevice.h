#pragma once
// The sound output of a window host: SDL2's default audio device, pulling float stereo frames from
// the mixer on SDL's audio thread. The callback only mixes: no lock, no allocation.
#include <cstdint>
#include <string>

#include "engine/audio/IAudioDevice.h"

namespace engine {

class SdlAudioDevice : public IAudioDevice {
public:
    // Frames SDL asks for at a time: about 11 ms at 48 kHz, short enough for a dash to feel sharp.
    static constexpr int BUFFER_FRAMES = 512;

    SdlAudioDevice() = default;
    ~SdlAudioDevice() override { Close(); }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Open(int sampleRate, Mixer& mixer, std::string& error) override;
    void Close() override;
    bool IsOpen() const { return _device != 0; }

private:
    static void Callback(void* mixer, std::uint8_t* stream, int bytes);

    std::uint32_t _device = 0;  // SDL_AudioDeviceID; 0 when closed
    bool _subsystemStarted = false;
};

}  // namespace engine
