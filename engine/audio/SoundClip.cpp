/*
 * Registers SoundClip under the type name that content files use.
 */
#include "engine/audio/SoundClip.h"

namespace engine {

namespace {
const TypeRegistration<SoundClip> registration{"Engine.Audio.SoundClip"};
}

}  // namespace engine
