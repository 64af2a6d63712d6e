#pragma once
// Turns a clip's settings into mono samples in [-1, 1]. Done once per clip, on the game thread,
// when a bank prepares its sounds: mixing then only reads samples.
#include <vector>

namespace engine {

class SoundClip;

class ClipSynthesizer {
public:
    // Length × sampleRate samples (at least one). The noise comes from a generator of its own with
    // a fixed seed: the same clip renders the same samples every time, and the game's random
    // sequence is left alone.
    static std::vector<float> Render(const SoundClip& clip, int sampleRate);
    // The envelope's gain at `seconds` into the clip, 0 to 1.
    static float Envelope(const SoundClip& clip, float seconds);
};

}  // namespace engine
