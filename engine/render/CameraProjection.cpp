/*
 * Converts between world points and screen pixels through eye space and a -1..1 range centred on
 * the screen, using a pose and lens captured at construction.
 */
#include "engine/render/CameraProjection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;
}

// The clamp keeps the tangent finite and above zero, as WorldToScreen divides by it; a screen of
// no height gets aspect 1.
CameraProjection::CameraProjection(Vec3 position, Quat rotation, float fieldOfViewDegrees, float nearClip, Vec2 screenSize)
    : _position(position),
      _rotation(rotation),
      _tanHalfHeight(std::tan(std::clamp(fieldOfViewDegrees, 1.0f, 179.0f) * DEGREES_TO_RADIANS * 0.5f)),
      _aspect(screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f),
      _nearClip(nearClip),
      _screenSize(screenSize) {}

CameraProjection CameraProjection::Of(const Camera& camera, Vec2 screenSize) {
    const Transform& t = camera.GetTransform();
    return {t.Position(), t.Rotation(), camera.FieldOfView(), camera.NearClip(), screenSize};
}

float CameraProjection::Depth(Vec3 world) const { return (_rotation.Inverse() * (world - _position)).z; }

std::optional<Vec2> CameraProjection::WorldToScreen(Vec3 world) const {
    const Vec3 eye = _rotation.Inverse() * (world - _position);
    if (eye.z < _nearClip) return std::nullopt;
    // With a 90 degree view, a 200 by 100 screen and eye point (2, 0, 2), ndcX is 2 / (2 * 1 * 2)
    // = 0.5 and the result is (150, 50).
    const float ndcX = eye.x / (eye.z * _tanHalfHeight * _aspect);
    const float ndcY = eye.y / (eye.z * _tanHalfHeight);
    return Vec2{(ndcX + 1.0f) * 0.5f * _screenSize.x, (ndcY + 1.0f) * 0.5f * _screenSize.y};
}

ScreenRay CameraProjection::ScreenPointToRay(Vec2 screen) const {
    // A side of zero length is read as the centre, avoiding a division by zero.
    const float ndcX = _screenSize.x > 0.0f ? screen.x / _screenSize.x * 2.0f - 1.0f : 0.0f;
    const float ndcY = _screenSize.y > 0.0f ? screen.y / _screenSize.y * 2.0f - 1.0f : 0.0f;
    const Vec3 eyeDirection{ndcX * _tanHalfHeight * _aspect, ndcY * _tanHalfHeight, 1.0f};
    return {_position, (_rotation * eyeDirection).Normalized()};
}

}  // namespace engine
