#pragma once
// From a user-interface element's own space to the drawable's pixels. A screen-space element goes
// through its Transform (the canvas has already placed and scaled the hierarchy in screen pixels);
// a world-space element goes through its Transform into the world and then through the camera.
// Screen pixels become drawable pixels by the ratio of the two sizes (a high-density display
// draws more pixels than the screen has points). Pixels count from the lower-left corner, y up.
#include <optional>

#include "engine/core/MathTypes.h"
#include "engine/render/CameraProjection.h"

namespace engine {
class Transform;
}

namespace engine::gl {

class ElementToPixels {
public:
    // Screen space.
    ElementToPixels(const Transform& element, Vec2 screenSize, Vec2 drawableSize);
    // World space, seen through `camera`.
    ElementToPixels(const Transform& element, const CameraProjection& camera, Vec2 screenSize, Vec2 drawableSize);

    // Nothing when the point is behind the camera.
    std::optional<Vec2> operator()(Vec2 local) const;
    // About how many drawable pixels one local unit covers around `local` (text is rasterized at
    // this scale, so that it stays sharp at any window size).
    float PixelsPerUnit(Vec2 local) const;

private:
    const Transform& _element;
    const CameraProjection* _camera = nullptr;
    Vec2 _toDrawable;
};

}  // namespace engine::gl
