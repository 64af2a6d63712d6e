#pragma once
// Reads an Ogg Vorbis file held in memory (stb_vorbis), mixed down to one channel.
#include <string>
#include <string_view>

#include "engine/audio/SoundSamples.h"

namespace engine {

class VorbisDecoder {
public:
    // True with the samples in `out`; false with the reason in `error`, also for a sound longer
    // than `maxSeconds` (found while decoding, as a stream need not say its length).
    static bool Decode(std::string_view bytes, double maxSeconds, SoundSamples& out, std::string& error);
};

}  // namespace engine
