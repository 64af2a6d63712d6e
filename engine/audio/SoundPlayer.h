#pragma once
// Plays one clip, once per Play call (and at start when asked): the component a scene object
// carries for its own sound. Each play is a voice of its own; nothing is stopped by the next. A
// clip that loops (music) plays until the player is disabled or destroyed: nothing else could
// end it.
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class SoundPlayer : public Component {
public:
    static void DeclareFields(FieldDeclarer<SoundPlayer>& fields) {
        fields.Add("clip", &SoundPlayer::clip);
        fields.Add("volume", &SoundPlayer::volume).Range(0, 1);
        fields.Add("pitch", &SoundPlayer::pitch).Range(0.1, 4);
        fields.Add("playOnStart", &SoundPlayer::playOnStart);
    }

    // False when there is no clip or the sound was dropped.
    bool Play();
    const SoundClip* Clip() const { return clip.Get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override { StopLoops(); }
    void OnDestroy() override { StopLoops(); }

private:
    void StopLoops();

    AssetRef<SoundClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool playOnStart = false;
    std::vector<AudioSystem::VoiceId> _loops;  // this player's loops that may still play
};

}  // namespace engine
