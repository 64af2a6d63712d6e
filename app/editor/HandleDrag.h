#pragma once
// Dragging a handle of the selection with the pointer: the handle moves in the plane through it
// square to the camera's forward, so that it stays under the pointer and keeps its depth; the object follows by the same
// amount. Resizing scales the box in x and y (the levels are seen from the side) by how far its
// corner was pulled from its centre.
#include <optional>

#include "engine/core/MathTypes.h"
#include "engine/render/CameraProjection.h"

class HandleDrag {
public:
    enum class Kind { Move, Resize };

    // Pixels from a handle's centre that still press it.
    static constexpr float GRAB_PIXELS = 14.0f;
    // The smallest scale a resize leaves along an axis.
    static constexpr float MIN_SCALE = 0.05f;

    // Begins at `grabbed` (the handle's world position) with the object's value then (its
    // position for a move, its scale for a resize) and, for a resize, its box's centre.
    HandleDrag(Kind kind, engine::Vec3 grabbed, engine::Vec3 startValue, engine::Vec3 center = {})
        : _kind(kind), _grabbed(grabbed), _start(startValue), _center(center) {}

    Kind GetKind() const { return _kind; }
    engine::Vec3 Start() const { return _start; }
    // Where the handle is under `pointer` (screen pixels, y up); none when the plane is edge-on.
    static std::optional<engine::Vec3> OnPlane(const engine::CameraProjection& camera, engine::Vec2 pointer, engine::Vec3 through);
    // The object's value with the handle under `pointer`.
    engine::Vec3 ValueAt(const engine::CameraProjection& camera, engine::Vec2 pointer) const;

private:
    Kind _kind;
    engine::Vec3 _grabbed;
    engine::Vec3 _start;
    engine::Vec3 _center;
};
