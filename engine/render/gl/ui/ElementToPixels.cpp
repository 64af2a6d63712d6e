/*
 * Takes a local point through the element's Transform, then the camera if there is one, then a
 * scale for each axis. PixelsPerUnit sends three points down the same path to measure the scale.
 * The Transform and the camera are held by reference, so both must outlive this object.
 */
#include "engine/render/gl/ui/ElementToPixels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine::gl {

namespace {
Vec2 Ratio(Vec2 screenSize, Vec2 drawableSize) {
    // A screen 800 wide with a drawable 1600 wide gives 2; an empty screen axis gives 1 instead of
    // dividing by zero.
    return {screenSize.x > 0.0f ? drawableSize.x / screenSize.x : 1.0f, screenSize.y > 0.0f ? drawableSize.y / screenSize.y : 1.0f};
}
}  // namespace

ElementToPixels::ElementToPixels(const Transform& element, Vec2 screenSize, Vec2 drawableSize)
    : _element(element), _toDrawable(Ratio(screenSize, drawableSize)) {}

ElementToPixels::ElementToPixels(const Transform& element, const CameraProjection& camera, Vec2 screenSize, Vec2 drawableSize)
    : _element(element), _camera(&camera), _toDrawable(Ratio(screenSize, drawableSize)) {}

std::optional<Vec2> ElementToPixels::operator()(Vec2 local) const {
    const Vec3 placed = _element.TransformPoint({local.x, local.y, 0.0f});
    Vec2 screen = placed.XY();
    if (_camera) {
        const std::optional<Vec2> projected = _camera->WorldToScreen(placed);
        if (!projected) return std::nullopt;
        screen = *projected;
    }
    return Vec2{screen.x * _toDrawable.x, screen.y * _toDrawable.y};
}

float ElementToPixels::PixelsPerUnit(Vec2 local) const {
    const std::optional<Vec2> a = (*this)(local);
    const std::optional<Vec2> b = (*this)({local.x + 1.0f, local.y});
    const std::optional<Vec2> c = (*this)({local.x, local.y + 1.0f});
    // Zero means that the point or one of its two neighbours could not be projected.
    if (!a || !b || !c) return 0.0f;
    // The larger of the two axes: text rasterized for the stretched one stays sharp in both.
    return std::max(Vec2::Distance(*a, *b), Vec2::Distance(*a, *c));
}

}  // namespace engine::gl
