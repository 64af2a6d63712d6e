#pragma once
// The engine's types, every module's, registered into `types`. A program calls this once at
// start-up, before the game's registration and before it makes an engine; tests, benchmarks and
// tools do the same. It sits above the modules since it names each of them.
namespace engine {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& types);

}  // namespace engine
