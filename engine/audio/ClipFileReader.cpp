/*
 * Picks a decoder by the file name's extension alone, ignoring case, so "Hit.WAV" goes to the WAV
 * decoder whatever its bytes hold. Read loads the file within the size limit and hands the bytes
 * to Decode. Decode passes the length limit, output and error on to the chosen decoder.
 */
#include "engine/audio/ClipFileReader.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/platform/TextFile.h"

namespace engine {

namespace {

std::string LowerExtension(const std::filesystem::path& name) {
    std::string extension = name.extension().string();
    // Taken as unsigned char because std::tolower is undefined for negative values, which
    // non-ASCII bytes can be.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

bool ClipFileReader::Decode(std::string_view bytes, const std::filesystem::path& name, double maxSeconds, SoundSamples& out,
                            std::string& error) {
    const std::string extension = LowerExtension(name);
    if (extension == ".wav") return WavDecoder::Decode(bytes, maxSeconds, out, error);
    if (extension == ".ogg") return VorbisDecoder::Decode(bytes, maxSeconds, out, error);
    error = "a sound file is a .wav or an .ogg file";
    return false;
}

bool ClipFileReader::Read(const std::filesystem::path& file, double maxSeconds, SoundSamples& out, std::string& error) {
    // The name first: a file of the wrong kind is not worth reading.
    const std::string extension = LowerExtension(file);
    // Called with no bytes just for its error message: neither decoder can be reached with this
    // extension.
    if (extension != ".wav" && extension != ".ogg") return Decode({}, file, maxSeconds, out, error);
    std::string bytes;
    if (!TextFile::Read(file, bytes, error, MAX_FILE_BYTES)) return false;
    return Decode(bytes, file, maxSeconds, out, error);
}

}  // namespace engine
