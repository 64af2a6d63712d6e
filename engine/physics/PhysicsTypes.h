#pragma once
// The physics module's types (bodies, colliders and the character controller),
// registered by an explicit call at start-up (engine/EngineTypes.h).
namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace engine
