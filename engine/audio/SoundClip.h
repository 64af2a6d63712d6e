#pragma once
// A short synthesized sound effect, authored as a handful of settings and rendered once into
// samples when a bank prepares it. Content names a clip as a data asset of type "Engine.Audio.SoundClip".
//
// The envelope is the smaller of a rise over `attack` seconds and a fall over the last `decay`
// seconds of `length`, capped at 1: an attack and decay longer than the clip overlap into a
// softer peak instead of being refused.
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
    static constexpr float MAX_LENGTH = 4.0f;  // seconds; effects are short, buffers stay small

    static void DeclareFields(FieldDeclarer<SoundClip>& fields) {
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
    }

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
};

}  // namespace engine
