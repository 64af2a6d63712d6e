#pragma once
// Mixes up to VOICE_COUNT playing clips into interleaved stereo floats. The game thread only
// queues commands (Submit); Render, called from the audio device's callback (or from the frame
// when there is no device), applies them and mixes, without locks or allocation.
//
// A voice steps through its clip at pitch × its bus's rate samples per output sample, read with
// linear interpolation: slowing the bus lowers pitch and stretches time together, as a tape does.
// A looping voice goes round its clip until it is stopped by its name; a new sound that finds no
// free voice takes the oldest voice that does not loop, so that a burst of effects never cuts
// the music off.
// The sum, times the master gain, goes through a peak limiter (MasterLimiter), so that however
// many voices meet, the output stays below full scale instead of clipping.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/audio/MasterLimiter.h"
#include "engine/audio/MixerCommand.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

class Mixer {
public:
    static constexpr int VOICE_COUNT = 48;
    static constexpr std::size_t QUEUE_CAPACITY = 256;
    static constexpr int BUS_COUNT = 2;
    static constexpr int DEFAULT_SAMPLE_RATE = 48000;

    // The rate the output is rendered at (the limiter's release is timed in it).
    explicit Mixer(int sampleRate = DEFAULT_SAMPLE_RATE) : _limiter(sampleRate) {}

    // Producer side (the game thread). False when the queue is full and the command was dropped.
    bool Submit(const MixerCommand& command) {
        if (!_commands.TryPush(command)) return false;
        ++_submittedCommands;
        return true;
    }
    // Producer side: the commands queued so far. Once AppliedCommands() has reached the count
    // taken right after a command was queued, the consumer has applied it, and whatever it read
    // before (the samples of voices a Forget stopped) it has finished reading.
    std::uint64_t SubmittedCommands() const { return _submittedCommands; }

    // Consumer side: writes `frames` stereo frames (2 × frames floats) to `out`, limited to
    // MasterLimiter::CEILING.
    void Render(float* out, std::size_t frames);
    // Consumer side, for output nobody hears: applies the queued commands and moves every voice on
    // by `frames`, as Render would, without mixing a sample. A voice ends, holds or is stolen at
    // the same moment as it would be heard, so that a listener who comes later hears what was
    // still playing. Not counted in RenderedFrames.
    void Skip(std::size_t frames);

    // Read on the consumer side only (tests call them between renders, on one thread).
    int PlayingVoices() const;
    std::uint64_t StolenVoices() const { return _stolen; }
    // The master limiter's gain after the last render: 1 while the sum needs no limiting.
    float LimiterGain() const { return _limiter.Gain(); }
    // Readable from any thread: how far the consumer has got.
    std::uint64_t RenderedFrames() const { return _renderedFrames.load(std::memory_order_relaxed); }
    std::uint64_t AppliedCommands() const { return _appliedCommands.load(std::memory_order_acquire); }

private:
    struct Voice {
        const float* samples = nullptr;
        std::size_t length = 0;
        double position = 0.0;  // in samples of the clip
        float gain = 0.0f;
        float pitch = 1.0f;
        SoundBus bus = SoundBus::Game;
        std::uint64_t started = 0;  // order of starting, for stealing the oldest
        std::uint64_t id = 0;       // what a Stop names; 0 for a voice started without one
        bool loop = false;
        bool active = false;
    };
    struct Bus {
        float rate = 1.0f;
        bool paused = false;
    };

    void ApplyQueued();
    void Apply(const MixerCommand& command);
    void Start(const MixerCommand& command);
    // A free voice, else the oldest that does not loop, else the oldest.
    Voice& Choose();
    // Adds the voice's next `frames` frames to `out`; false once the voice has ended.
    bool MixVoice(Voice& voice, float* out, std::size_t frames) const;

    SpscQueue<MixerCommand, QUEUE_CAPACITY> _commands;
    std::array<Voice, VOICE_COUNT> _voices{};
    std::array<Bus, BUS_COUNT> _buses{};
    float _masterGain = 1.0f;
    MasterLimiter _limiter;
    std::uint64_t _started = 0;
    std::uint64_t _stolen = 0;
    std::atomic<std::uint64_t> _renderedFrames{0};
    std::atomic<std::uint64_t> _appliedCommands{0};
    std::uint64_t _submittedCommands = 0;  // the producer's own
};

}  // namespace engine
