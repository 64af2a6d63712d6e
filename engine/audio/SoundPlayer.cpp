/*
 * Connects a scene object to the audio system: the clip is prepared on creation, and each play
 * passes this component's volume and pitch along as that voice's gain and speed.
 */
#include "engine/audio/SoundPlayer.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
const TypeRegistration<SoundPlayer> registration{"Engine.Audio.SoundPlayer"};
}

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
    return AudioSystem::Of(GetEngine()).Play(*authored, volume, pitch);
}

}  // namespace engine
