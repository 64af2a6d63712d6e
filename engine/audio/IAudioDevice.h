#pragma once
// A sound output that pulls stereo frames from the mixer on a thread of its own. The engine's
// audio system owns one when a host gives it; a headless run has none.
#include <string>

namespace engine {

class Mixer;

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    // Starts pulling `sampleRate` Hz stereo float frames from `mixer`. False, with the reason in
    // `error`, when there is no output or it cannot be opened; the mixer is then never called.
    virtual bool Open(int sampleRate, Mixer& mixer, std::string& error) = 0;
    // Stops pulling; once it returns, the mixer is not called again.
    virtual void Close() = 0;
};

}  // namespace engine
