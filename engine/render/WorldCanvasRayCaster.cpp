// Gives the user interface the rays of world-space canvases: through the canvas's own camera, or
// the scene's main camera when it names none, at the screen's present size.
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/WorldCanvasRays.h"

namespace engine {

namespace {

std::optional<WorldRay> CastThroughCamera(const Canvas& canvas, Vec2 screenPoint) {
    const auto* camera = dynamic_cast<const Camera*>(canvas.WorldCamera());
    if (!camera) camera = Camera::Main(canvas.GetSceneObject().GetScene());
    if (!camera) return std::nullopt;
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const ScreenRay ray = CameraProjection::Of(*camera, screen).ScreenPointToRay(screenPoint);
    return WorldRay{ray.origin, ray.direction};
}

const bool registered = (WorldCanvasRays::SetCaster(&CastThroughCamera), true);

}  // namespace

}  // namespace engine
