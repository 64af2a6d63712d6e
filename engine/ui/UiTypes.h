#pragma once
// The ui module's types (canvases, elements, sprites and animators),
// registered by an explicit call at start-up (engine/EngineTypes.h).
namespace engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& types);

}  // namespace engine
