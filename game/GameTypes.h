#pragma once
// The game's types (components, data assets and the operations its buttons may call), registered
// by an explicit call that the program makes after the engine's (engine/EngineTypes.h).
namespace engine {
class TypeRegistry;
}

void RegisterGameTypes(engine::TypeRegistry& types);
