#include "editor/HandleDrag.h"

#include <algorithm>
#include <cmath>

std::optional<engine::Vec3> HandleDrag::OnPlane(const engine::CameraProjection& camera, engine::Vec2 pointer, engine::Vec3 through) {
    const engine::ScreenRay ray = camera.ScreenPointToRay(pointer);
    // The plane square to the camera's forward: seen from the side, as the levels are, a drag moves
    // in x and y and keeps the depth, wherever on the screen it is.
    const engine::Vec3 normal = camera.ScreenPointToRay(camera.ScreenSize() * 0.5f).direction;
    const float along = engine::Vec3::Dot(ray.direction, normal);
    if (std::abs(along) < 1e-4f) return std::nullopt;
    const float distance = engine::Vec3::Dot(through - ray.origin, normal) / along;
    if (distance <= 0.0f) return std::nullopt;
    return ray.origin + ray.direction * distance;
}

engine::Vec3 HandleDrag::ValueAt(const engine::CameraProjection& camera, engine::Vec2 pointer) const {
    const std::optional<engine::Vec3> at = OnPlane(camera, pointer, _grabbed);
    if (!at) return _start;
    if (_kind == Kind::Move) return _start + (*at - _grabbed);
    // Each axis scales by how much farther from the centre the corner now is.
    auto scaled = [](float start, float from, float to) {
        if (std::abs(from) < 1e-4f) return start;
        return std::max(MIN_SCALE, start * to / from);
    };
    const engine::Vec3 from = _grabbed - _center;
    const engine::Vec3 to = *at - _center;
    return {scaled(_start.x, from.x, to.x), scaled(_start.y, from.y, to.y), _start.z};
}
