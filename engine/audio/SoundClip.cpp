/*
 * Gives a clip its settings from content and its samples from a sound file. DeclareFields ties
 * each setting to a field name, with a range for the numeric ones, and ReadFiles then decodes what
 * `file` names. The fields must therefore be filled before ReadFiles runs, and FileSound has a
 * sound to give only after it.
 */
#include "engine/audio/SoundClip.h"

#include "engine/audio/ClipFileReader.h"

namespace engine {

void SoundClip::ReadFiles(const std::filesystem::path& folder) {
    // Cleared first: a clip that no longer names a file, or whose read throws, is left with rate
    // 0, for which FileSound gives null.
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

void SoundClip::DeclareFields(FieldDeclarer<SoundClip>& fields) {
    fields.Add("wave", &SoundClip::wave).EnumNames({"Square", "Sawtooth", "Sine", "Triangle", "Noise"});
    fields.Add("frequency", &SoundClip::frequency).Range(MIN_FREQUENCY, MAX_FREQUENCY);
    fields.Add("frequencySlide", &SoundClip::frequencySlide).Range(-16, 16);
    fields.Add("dutyCycle", &SoundClip::dutyCycle).Range(0.05, 0.95);
    fields.Add("attack", &SoundClip::attack).Range(0, MAX_LENGTH);
    fields.Add("decay", &SoundClip::decay).Range(0, MAX_LENGTH);
    fields.Add("length", &SoundClip::length).Range(0.005, MAX_LENGTH);
    fields.Add("noise", &SoundClip::noise).Range(0, 1);
    fields.Add("volume", &SoundClip::volume).Range(0, 1);
    fields.Add("bus", &SoundClip::bus).EnumNames({"Game", "Interface"});
    fields.Add("file", &SoundClip::file);
    fields.Add("loop", &SoundClip::loop);
}

}  // namespace engine
