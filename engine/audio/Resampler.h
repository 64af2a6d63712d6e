#pragma once
// Brings a sound read from a file to the mixer's rate, once, when a clip is prepared: mixing then
// steps through every clip alike, whatever rate its file had.
#include <vector>

#include "engine/audio/SoundSamples.h"

namespace engine {

class Resampler {
public:
    // The sound at `toRate` samples a second, each sample times `gain`, by linear interpolation
    // (the files are short effects and loops, made at or near the mixer's rate). At least one
    // sample; the length in seconds is kept.
    static std::vector<float> Linear(const SoundSamples& sound, int toRate, float gain);
};

}  // namespace engine
