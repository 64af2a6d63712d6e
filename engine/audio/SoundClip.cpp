#include "engine/audio/SoundClip.h"

#include "engine/audio/ClipFileReader.h"

namespace engine {

void SoundClip::ReadFiles(const std::filesystem::path& folder) {
    _fileSound = {};
    if (file.empty()) return;
    const std::filesystem::path path = folder / file;
    SoundSamples sound;
    std::string error;
    if (!ClipFileReader::Read(path, MAX_FILE_LENGTH, sound, error)) {
        throw AssetFileError("file", "the sound file \"" + path.string() + "\" can't be used: " + error);
    }
    _fileSound = std::move(sound);
}

}  // namespace engine
