#pragma once
// The render module's types (cameras, renderers, effects and the renderer settings), registered
// by an explicit call at start-up; it also gives world-space canvases their rays.
namespace engine {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& types);

}  // namespace engine
