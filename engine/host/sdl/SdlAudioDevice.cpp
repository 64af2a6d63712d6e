#include "engine/host/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"

namespace engine {

bool SdlAudioDevice::Open(int sampleRate, Mixer& mixer, std::string& error) {
    Close();
    // Counted by SDL: a window host that started video keeps it while sound comes and goes.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _subsystemStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(AudioSystem::CHANNELS);
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = &mixer;
    // No changes allowed: SDL converts to what the hardware takes, so the mixer always gets the
    // rate and format it renders.
    SDL_AudioSpec obtained{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (_device == 0) {
        error = SDL_GetError();
        Close();
        return false;
    }
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (_device != 0) {
        // Waits for a callback in progress: the mixer is not touched once this returns.
        SDL_CloseAudioDevice(_device);
        _device = 0;
    }
    if (_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystemStarted = false;
    }
}

void SdlAudioDevice::Callback(void* mixer, std::uint8_t* stream, int bytes) {
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * AudioSystem::CHANNELS);
    static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
