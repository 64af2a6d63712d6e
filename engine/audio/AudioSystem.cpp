/*
 * Runs on the game thread and turns play, stop, pause and volume calls into commands queued for
 * the mixer. Each clip is rendered once into a map, and voices read those vectors through raw
 * pointers, so the memory is shared with whichever thread mixes. It is given back by queueing a
 * Forget and waiting for the mixer's applied count to pass it. Advance sends the clock's rate,
 * moves the mixer on when no device does, then frees what has been let go.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipSynthesizer.h"
#include "engine/audio/Resampler.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem& AudioSystem::Of(Engine& engine) {
    if (auto* system = engine.GetSystem<AudioSystem>()) return *system;
    return engine.AddSystem<AudioSystem>();
}

AudioSystem::AudioSystem(Engine& engine) : _engine(engine), _volume(VolumeSetting::Read(engine.Settings())) {
    // Sent first, so that the stored volume is in force before any Play queued behind it.
    Send({.kind = MixerCommand::Kind::SetMasterGain, .gain = _volume.Gain()});
}

AudioSystem::~AudioSystem() {
    // The device's thread reads the rendered clips: it stops before they go.
    if (_device) _device->Close();
}

// The reference outlives later insertions, since an unordered_map never moves its elements; only
// erasing the clip's entry ends it.
const AudioSystem::Rendered& AudioSystem::RenderedFor(const SoundClip& clip) {
    if (auto it = _rendered.find(clip.InstanceId()); it != _rendered.end()) return it->second;
    const SoundSamples* file = clip.FileSound();
    // A file's sound has the clip's volume multiplied into its samples here, so PlayVoice sends
    // only the play's own gain.
    Rendered rendered{&clip, file ? Resampler::Linear(*file, SAMPLE_RATE, clip.Volume()) : ClipSynthesizer::Render(clip, SAMPLE_RATE)};
    return _rendered.emplace(clip.InstanceId(), std::move(rendered)).first->second;
}

std::size_t AudioSystem::StoredSamples() const {
    std::size_t count = 0;
    for (const auto& [id, rendered] : _rendered) count += rendered.samples.size();
    for (const Retired& retired : _retired) count += retired.samples.size();
    return count;
}

void AudioSystem::OnSceneChanged() {
    SetGamePaused(false);
    // Clips go only with the content they came with, which is replaced between two scenes.
    RetireGoneClips();
}

void AudioSystem::RetireGoneClips() {
    for (auto it = _rendered.begin(); it != _rendered.end();) {
        if (!it->second.clip.IsMissing()) {
            ++it;
            continue;
        }
        // Moving the vector keeps its buffer's address, which voices may still be reading and
        // which Forget matches them by.
        _retired.push_back({std::move(it->second.samples), 0});
        it = _rendered.erase(it);
    }
    FreeRetired();
}

void AudioSystem::FreeRetired() {
    for (Retired& retired : _retired) {
        // A full queue leaves it for the next frame: the samples wait, nothing reads freed memory.
        if (retired.fence == 0 && _mixer.Submit({.kind = MixerCommand::Kind::Forget, .samples = retired.samples.data()})) {
            // The count just after queueing marks this Forget: if it is the 41st command, the
            // fence is 41 and the samples wait until 41 commands are applied.
            retired.fence = _mixer.SubmittedCommands();
        }
    }
    const std::uint64_t applied = _mixer.AppliedCommands();
    // A fence of 0 has to be ruled out first: any applied count reaches 0, which would free
    // samples whose Forget was never queued.
    std::erase_if(_retired, [applied](const Retired& r) { return r.fence != 0 && applied >= r.fence; });
}

void AudioSystem::Prepare(const SoundClip& clip) { RenderedFor(clip); }

AudioSystem::VoiceId AudioSystem::PlayVoice(const SoundClip& clip, float gain, float pitch) {
    const Rendered& rendered = RenderedFor(clip);
    // A sound started in the frame that changed the clock already plays at the new speed.
    FollowTimeScale();
    EventLog::Write("sound", {{"name", clip.Name()}, {"timeScale", Time::TimeScale()}});
    MixerCommand play;
    play.kind = MixerCommand::Kind::Play;
    play.bus = clip.Bus();
    play.samples = rendered.samples.data();
    play.length = rendered.samples.size();
    // A negative gain becomes silence rather than an inverted wave.
    play.gain = std::max(0.0f, gain);
    play.pitch = pitch;
    play.loop = clip.Loop();
    // The counter moves only once the command is queued, so a dropped sound uses up no name; the
    // first voice is 1, which keeps 0 free for "none".
    play.voice = _lastVoice + 1;
    if (_mixer.Submit(play)) return ++_lastVoice;
    Log::Warning("Too many sounds at once: " + clip.Name() + " was dropped");
    return 0;
}

void AudioSystem::Stop(VoiceId voice) {
    if (voice != 0) Send({.kind = MixerCommand::Kind::Stop, .voice = voice});
}

void AudioSystem::StopAll() { Send({.kind = MixerCommand::Kind::StopAll}); }

void AudioSystem::SetGamePaused(bool paused) {
    if (paused == _gamePaused) return;
    _gamePaused = paused;
    Send({.kind = MixerCommand::Kind::SetBusPaused, .bus = SoundBus::Game, .paused = paused});
}

void AudioSystem::SetVolume(float level) {
    // Clamping would let NaN through, so a level that is not finite keeps the old one; 1.7 becomes
    // 1.
    _volume.level = std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : _volume.level;
    _volume.Write(_engine.Settings());
    Send({.kind = MixerCommand::Kind::SetMasterGain, .gain = _volume.Gain()});
}

void AudioSystem::SetMuted(bool muted) {
    _volume.muted = muted;
    _volume.Write(_engine.Settings());
    Send({.kind = MixerCommand::Kind::SetMasterGain, .gain = _volume.Gain()});
}

bool AudioSystem::SaveVolume() {
    _volume.Write(_engine.Settings());
    return _engine.Settings().Save();
}

// The old device is closed before the new one opens, because the mixer's queue takes a single
// consumer. Null therefore also serves to remove a device.
bool AudioSystem::UseDevice(std::unique_ptr<IAudioDevice> device) {
    if (_device) {
        _device->Close();
        _device.reset();
    }
    if (!device) {
        WarnSilent("there is no sound device");
        return false;
    }
    std::string error;
    if (!device->Open(SAMPLE_RATE, _mixer, error)) {
        WarnSilent("the sound device could not be opened: " + error);
        return false;
    }
    // Kept only after a successful Open: a non-null _device tells Advance that another thread is
    // consuming the commands.
    _device = std::move(device);
    return true;
}

void AudioSystem::WarnSilent(const std::string& reason) {
    // The flag is never cleared, so later failures of the same system stay quiet.
    if (_warnedSilent) return;
    _warnedSilent = true;
    Log::Warning("No sound: " + reason + "; the game plays on silently");
}

void AudioSystem::StartCapture() {
    _captured.clear();
    _capturing = true;
}

// Takes the unscaled time because the game bus already carries the time scale; scaled time would
// slow the game's sounds twice and interface sounds as well.
void AudioSystem::Advance(float, float unscaledDeltaTime) {
    FollowTimeScale();
    if (!_device) AdvanceWithoutDevice(unscaledDeltaTime);
    if (!_retired.empty()) FreeRetired();
}

void AudioSystem::FollowTimeScale() {
    const float rate = std::clamp(Time::TimeScale(), 0.0f, 1.0f);
    if (rate == _gameRate) return;
    // Remembered only once queued: after a full queue the rates still differ, and the next call
    // tries again.
    if (_mixer.Submit({.kind = MixerCommand::Kind::SetBusRate, .bus = SoundBus::Game, .rate = rate})) _gameRate = rate;
}

void AudioSystem::Send(const MixerCommand& command) {
    if (!_mixer.Submit(command)) Log::Warning("The sound mixer's queue is full: a command was dropped");
}

void AudioSystem::AdvanceWithoutDevice(float realSeconds) {
    // Carries the fraction over so that output keeps pace with real time. Frames of 0.01001 s are
    // 480.48 samples each: the first two give 480, the third finds 481.44 and gives 481.
    _pendingFrames += static_cast<double>(realSeconds) * SAMPLE_RATE;
    const auto frames = static_cast<std::size_t>(_pendingFrames);
    _pendingFrames -= static_cast<double>(frames);
    if (frames == 0) return;
    if (!_capturing) {
        _mixer.Skip(frames);
        return;
    }
    const std::size_t start = _captured.size();
    _captured.resize(start + frames * CHANNELS);
    // The pointer is taken after the resize, which may have moved the buffer.
    _mixer.Render(_captured.data() + start, frames);
}

}  // namespace engine
