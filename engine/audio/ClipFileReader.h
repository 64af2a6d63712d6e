#pragma once
// Reads the sound file a clip names: a WAV (WavDecoder) or an Ogg Vorbis file (VorbisDecoder),
// told apart by the name's extension. The loader beside ClipSynthesizer: a clip's samples come
// from one or the other, and the audio system resamples them to the mixer's rate (Resampler).
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/SoundSamples.h"

namespace engine {

class ClipFileReader {
public:
    // A minute of 48 kHz stereo 24-bit WAV fits; so does any sound of the length a clip may have.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{32} << 20;

    // True with the sound in `out`; false with the reason in `error` ("it is not a WAV file (no
    // RIFF WAVE header)", "No such file or directory").
    static bool Read(const std::filesystem::path& file, double maxSeconds, SoundSamples& out, std::string& error);
    // The same for bytes already read; `name` is the file's, whose extension picks the decoder.
    static bool Decode(std::string_view bytes, const std::filesystem::path& name, double maxSeconds, SoundSamples& out, std::string& error);
};

}  // namespace engine
