/*
 * Registers the sound clip and sound player types with the type registry under their fixed
 * "Engine.Audio" names.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayer.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& types) {
    types.Add<SoundClip>("Engine.Audio.SoundClip");
    types.Add<SoundPlayer>("Engine.Audio.SoundPlayer");
}

}  // namespace engine
