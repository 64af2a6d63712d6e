#pragma once
// Gives the user interface the rays of world-space canvases: through the canvas's own camera, or
// the scene's main camera when it names none, at the screen's present size. Handed to
// WorldCanvasRays when the render module's types are registered.
#include <optional>

#include "engine/ui/WorldCanvasRays.h"

namespace engine {

std::optional<WorldRay> CastThroughCamera(const Canvas& canvas, Vec2 screenPoint);

}  // namespace engine
