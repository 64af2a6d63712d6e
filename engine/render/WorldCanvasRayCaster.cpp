/*
 * Casts a canvas's screen point through a camera's projection, giving no ray when neither camera
 * lookup finds one.
 */
#include "engine/render/WorldCanvasRayCaster.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

std::optional<WorldRay> CastThroughCamera(const Canvas& canvas, Vec2 screenPoint) {
    // A world camera that is not a `Camera` fails this cast just as an unset one does, so both
    // fall back to the main camera.
    const auto* camera = dynamic_cast<const Camera*>(canvas.WorldCamera());
    if (!camera) camera = Camera::Main(canvas.GetSceneObject().GetScene());
    if (!camera) return std::nullopt;
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const ScreenRay ray = CameraProjection::Of(*camera, screen).ScreenPointToRay(screenPoint);
    return WorldRay{ray.origin, ray.direction};
}

}  // namespace engine
