#include "engine/audio/SoundPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void SoundPlayer::OnCreate() {
    // Rendered with the scene, not at the first play.
    if (const SoundClip* authored = clip.Get()) AudioSystem::Of(GetEngine()).Prepare(*authored);
}

void SoundPlayer::OnStart() {
    if (playOnStart) Play();
}

bool SoundPlayer::Play() {
    const SoundClip* authored = clip.Get();
    if (authored == nullptr) return false;
    const AudioSystem::VoiceId voice = AudioSystem::Of(GetEngine()).PlayVoice(*authored, volume, pitch);
    if (voice != 0 && authored->Loop()) _loops.push_back(voice);
    return voice != 0;
}

void SoundPlayer::StopLoops() {
    // Looked up, not added: a player tearing down with its engine needs no new audio system.
    if (AudioSystem* audio = _loops.empty() ? nullptr : GetEngine().GetSystem<AudioSystem>()) {
        for (const AudioSystem::VoiceId voice : _loops) audio->Stop(voice);
    }
    _loops.clear();
}

}  // namespace engine
