#pragma once
// A sound: a short synthesized effect, authored as a handful of settings and rendered once into
// samples when a bank prepares it, or a WAV or Ogg Vorbis file beside the content file that
// declares the clip (`file`), read with the content. Content names a clip as a data asset of type
// "Engine.Audio.SoundClip". A clip of a file takes its volume, bus and loop from its fields; the
// synthesizer's settings are not used.
//
// The envelope is the smaller of a rise over `attack` seconds and a fall over the last `decay`
// seconds of `length`, capped at 1: an attack and decay longer than the clip overlap into a
// softer peak instead of being refused.
#include <string>

#include "engine/audio/SoundSamples.h"
#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

enum class SoundWave { Square = 0, Sawtooth = 1, Sine = 2, Triangle = 3, Noise = 4 };

// Game sounds are slowed with the clock and held by the pause menu; interface sounds are not.
enum class SoundBus { Game = 0, Interface = 1 };

class SoundClip : public DataAsset {
public:
    static constexpr float MIN_FREQUENCY = 20.0f;
    static constexpr float MAX_FREQUENCY = 12000.0f;
    static constexpr float MAX_LENGTH = 4.0f;        // seconds; effects are short, buffers stay small
    static constexpr double MAX_FILE_LENGTH = 60.0;  // seconds of a file: a music loop, not an album

    static void DeclareFields(FieldDeclarer<SoundClip>& fields);

    // Reads the clip's file, if it names one: a fault (a missing file, one of another kind, a
    // broken one, one longer than MAX_FILE_LENGTH) throws AssetFileError at "file".
    void ReadFiles(const std::filesystem::path& folder) override;

    SoundWave Wave() const { return wave; }
    // Start pitch in hertz.
    float Frequency() const { return frequency; }
    // Octaves per second the pitch moves by (below 0: falls).
    float FrequencySlide() const { return frequencySlide; }
    // Square wave: the part of a period spent high.
    float DutyCycle() const { return dutyCycle; }
    float Attack() const { return attack; }
    float Decay() const { return decay; }
    float Length() const { return length; }
    // How much white noise is mixed into the tone, 0 to 1.
    float Noise() const { return noise; }
    float Volume() const { return volume; }
    SoundBus Bus() const { return bus; }
    // The sound file's name, relative to the declaring content file; empty for a synthesized clip.
    const std::string& File() const { return file; }
    // Played again from its start whenever it ends, until it is stopped (music).
    bool Loop() const { return loop; }
    // The file's sound once read; null for a synthesized clip.
    const SoundSamples* FileSound() const { return _fileSound.sampleRate > 0 ? &_fileSound : nullptr; }

    // Tests and tools set settings in code; content sets them through the field registry.
    void SetWave(SoundWave value) { wave = value; }
    void SetFrequency(float value) { frequency = value; }
    void SetFrequencySlide(float value) { frequencySlide = value; }
    void SetEnvelope(float attackSeconds, float decaySeconds, float lengthSeconds) {
        attack = attackSeconds;
        decay = decaySeconds;
        length = lengthSeconds;
    }
    void SetNoise(float value) { noise = value; }
    void SetVolume(float value) { volume = value; }
    void SetBus(SoundBus value) { bus = value; }
    void SetFile(std::string name) { file = std::move(name); }
    void SetLoop(bool value) { loop = value; }

private:
    SoundWave wave = SoundWave::Square;
    float frequency = 440.0f;
    float frequencySlide = 0.0f;
    float dutyCycle = 0.5f;
    float attack = 0.005f;
    float decay = 0.1f;
    float length = 0.2f;
    float noise = 0.0f;
    float volume = 0.5f;
    SoundBus bus = SoundBus::Game;
    std::string file;
    bool loop = false;
    SoundSamples _fileSound;
};

}  // namespace engine
