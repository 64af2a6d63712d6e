#pragma once
// Where a world point lands on the screen through a camera, and the ray back from a screen point:
// what a world-space canvas (a mark over an enemy) and the debug overlay's guides need. Screen
// points are in screen pixels, from the lower-left corner, y up (as the user interface has them).
//
// The scene is left-handed, x right, y up, z forward; a camera looks along its transform's
// forward with a vertical field of view, the width following the screen's aspect.
#include <optional>

#include "engine/core/MathTypes.h"

namespace engine {

class Camera;

struct ScreenRay {
    Vec3 origin;
    Vec3 direction;  // unit length
};

class CameraProjection {
public:
    CameraProjection(Vec3 position, Quat rotation, float fieldOfViewDegrees, float nearClip, Vec2 screenSize);
    // The camera as its transform and settings have it now.
    static CameraProjection Of(const Camera& camera, Vec2 screenSize);

    // Nothing when the point lies behind the near clip plane (it would mirror through the eye).
    std::optional<Vec2> WorldToScreen(Vec3 world) const;
    // Distance in front of the camera along its forward (negative behind).
    float Depth(Vec3 world) const;
    ScreenRay ScreenPointToRay(Vec2 screen) const;
    Vec3 Position() const { return _position; }
    float NearClip() const { return _nearClip; }
    Vec2 ScreenSize() const { return _screenSize; }

private:
    Vec3 _position;
    Quat _rotation;
    float _tanHalfHeight;  // tan(fov/2)
    float _aspect;
    float _nearClip;
    Vec2 _screenSize;
};

}  // namespace engine
