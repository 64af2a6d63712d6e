#pragma once
// An engine's sound: the clips it has rendered, the mixer, the output, the volume setting and the
// game's pause. Game code plays through it (or through a SoundPlayer); a host may give it a device.
//
// The mix has a listener when a device pulls it or a capture keeps it. With a device, the
// device's thread mixes and this side only queues commands. Without one (headless, or a device
// that would not open) the frame moves the mixer on by the frame's real time itself, so that
// voices start, slow and end as a player would hear them; it mixes those samples only for a
// capture (a test listening). Nobody hears a headless run, and mixing for nobody costs a good
// share of its frame.
//
// A clip's samples are kept while the clip lives. Once it is gone (a live reload replaces the
// content, and with it every clip) they are freed at the next scene change: its voices are
// stopped first, and the samples go once the mixer has applied that, so that each reload keeps
// one rendering of each sound, never a copy per reload.
//
// Every sound played is a line of the event log: "sound" with the clip's name and the time scale.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/IAudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/VolumeSetting.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;

class AudioSystem : public EngineSystem {
public:
    static constexpr SystemOrder ORDER = SystemOrder::Audio;
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int CHANNELS = 2;

    // Names one playing sound for Stop; 0 names none.
    using VoiceId = std::uint64_t;

    // The engine's audio system, added on first use (it reads the volume setting then).
    static AudioSystem& Of(Engine& engine);

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Renders the clip's samples unless this system has already: synthesized, or its file's sound
    // resampled to SAMPLE_RATE. A bank prepares its clips at load so that playing never renders.
    void Prepare(const SoundClip& clip);
    // The clips rendered and still alive.
    std::size_t PreparedCount() const { return _rendered.size(); }
    // Every sample this system holds: of the clips alive, and of gone ones not yet freed.
    std::size_t StoredSamples() const;
    // Plays the clip once, or round and round for a clip that loops; `gain` and `pitch` (playback
    // speed, 1: as authored) are this play's. False when the mixer's queue was full and the sound
    // was dropped.
    bool Play(const SoundClip& clip, float gain = 1.0f, float pitch = 1.0f) { return PlayVoice(clip, gain, pitch) != 0; }
    // The same, giving the name that stops this sound (0 when it was dropped).
    VoiceId PlayVoice(const SoundClip& clip, float gain = 1.0f, float pitch = 1.0f);
    // Stops the sound if it still plays (a loop plays until it is stopped).
    void Stop(VoiceId voice);
    // Stops every playing voice.
    void StopAll();

    // The pause menu holds the game's sounds while it is open; interface sounds play on. A new
    // scene starts unpaused, as its pause menu does.
    void SetGamePaused(bool paused);
    bool IsGamePaused() const { return _gamePaused; }

    // The volume setting: applied at once, kept in the settings store's memory; SaveVolume puts it
    // on disk (a slider calls SetVolume as it moves and SaveVolume when it is let go).
    const VolumeSetting& Volume() const { return _volume; }
    void SetVolume(float level);
    void SetMuted(bool muted);
    // False when the settings store could not write its file (the store logs why).
    bool SaveVolume();

    // A host's output. Null, or a device that would not open, leaves the game silent with one
    // warning (the frame then mixes as a headless run does). False in that case.
    bool UseDevice(std::unique_ptr<IAudioDevice> device);
    bool HasDevice() const { return _device != nullptr; }
    // Whether anyone hears the mix: a device, or a capture. Without a listener nothing is mixed;
    // the sounds are played (and logged) all the same.
    bool HasListener() const { return _device != nullptr || _capturing; }

    // Without a device: from now on, the mixed output (interleaved stereo) is kept for reading.
    void StartCapture();
    void StopCapture() { _capturing = false; }
    const std::vector<float>& Captured() const { return _captured; }

    // Tests and tools that drive the mixer themselves.
    Mixer& GetMixer() { return _mixer; }

    void Advance(float deltaTime, float unscaledDeltaTime) override;
    void OnSceneChanged() override;

private:
    struct Rendered {
        Ref<const SoundClip> clip;  // missing once the clip is gone
        std::vector<float> samples;
    };
    // Samples of a gone clip, waiting for the mixer to let go of them.
    struct Retired {
        std::vector<float> samples;
        std::uint64_t fence = 0;  // the mixer's submitted count after their Forget; 0: not yet sent
    };
    const Rendered& RenderedFor(const SoundClip& clip);
    // Moves the samples of gone clips to the retired, stopping their voices.
    void RetireGoneClips();
    // Sends the Forget of retired samples not yet sent; frees those the mixer has let go of.
    void FreeRetired();
    // The game bus follows the clock: slower below a time scale of 1, never faster.
    void FollowTimeScale();
    void Send(const MixerCommand& command);
    // Without a device: the frame's real time of output, mixed for a capture or else skipped.
    void AdvanceWithoutDevice(float realSeconds);
    void WarnSilent(const std::string& reason);

    Engine& _engine;
    Mixer _mixer{SAMPLE_RATE};
    std::unique_ptr<IAudioDevice> _device;
    // By the clip's instance id (never reused). A voice reads the samples where they are: a
    // vector's storage stays put when the map moves the vector.
    std::unordered_map<int, Rendered> _rendered;
    std::vector<Retired> _retired;
    VolumeSetting _volume;
    bool _gamePaused = false;
    float _gameRate = 1.0f;
    bool _warnedSilent = false;
    double _pendingFrames = 0.0;  // the part of a sample the last frame did not reach
    VoiceId _lastVoice = 0;
    bool _capturing = false;
    std::vector<float> _captured;
};

}  // namespace engine
