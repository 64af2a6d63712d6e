#pragma once
// How a screen point reaches a world-space canvas: the ray from the canvas's camera through the
// point. The user interface knows no cameras (the render module does), so the render module hands
// its ray maker over when its types are registered (engine/render/RenderTypes.h); without one,
// world-space elements take no presses.
//
// Process-wide on purpose: it is fixed code, given once at start-up as the type registrations
// are, the same for every engine; the cameras it casts through are the canvas's own engine's.
#include <optional>

#include "engine/core/MathTypes.h"

namespace engine {

class Canvas;

struct WorldRay {
    Vec3 origin;
    Vec3 direction;
};

class WorldCanvasRays {
public:
    // The ray through `screenPoint` (screen pixels, lower-left origin) for the world-space canvas
    // `canvas`; nothing when it has no camera to be seen by.
    using Caster = std::optional<WorldRay> (*)(const Canvas& canvas, Vec2 screenPoint);

    static void SetCaster(Caster caster) { _caster = caster; }
    static std::optional<WorldRay> Cast(const Canvas& canvas, Vec2 screenPoint) {
        return _caster ? _caster(canvas, screenPoint) : std::nullopt;
    }

private:
    static inline Caster _caster = nullptr;
};

}  // namespace engine
