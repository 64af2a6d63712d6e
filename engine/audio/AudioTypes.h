#pragma once
// The audio module's types (sound clips and sound players),
// registered by an explicit call at start-up (engine/EngineTypes.h).
namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& types);

}  // namespace engine
