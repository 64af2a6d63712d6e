#pragma once
// Reads a RIFF WAVE file held in memory: integer PCM of 8, 16, 24 or 32 bits and float samples of
// 32 or 64 bits, plain or in the extensible format, of any number of channels up to eight (mixed
// down to one). Our own reader rather than the window library's, so that the headless program and
// the page read the same files the same way.
#include <string>
#include <string_view>

#include "engine/audio/SoundSamples.h"

namespace engine {

class WavDecoder {
public:
    // True with the samples in `out`; false with the reason in `error` ("it has no data chunk"),
    // also for a sound longer than `maxSeconds`.
    static bool Decode(std::string_view bytes, double maxSeconds, SoundSamples& out, std::string& error);
};

}  // namespace engine
