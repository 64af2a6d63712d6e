#pragma once
// Which object a click or a touch meant: the camera's ray against the objects' bounds (a
// collider's, else a mesh's box, else a small box round the object's position, so that a bare
// patrol point can be picked too; nothing for what shows nothing). The smallest box hit wins, the
// nearer of two alike: what lies in front of or inside a big one (a wall before the back wall, a
// guard inside the area it sees) can always be picked. Boxes are axis-aligned.
#include <optional>

#include "engine/physics/Bounds.h"
#include "engine/render/CameraProjection.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

class ObjectPicker {
public:
    // The half size of the box of an object with neither a collider nor a mesh.
    static constexpr float MARKER_EXTENT = 0.25f;

    // None (an empty box) for an object that shows nothing and is no bare point either (a
    // manager, a group): a click goes through it.
    static engine::Bounds BoundsOf(const engine::SceneObject& object);
    // A bare point of the level (a patrol point, a route's end): no component, no child.
    static bool IsMarker(const engine::SceneObject& object);
    // The distance along the ray to where it enters the box; none when it misses.
    static std::optional<float> Hit(const engine::ScreenRay& ray, const engine::Bounds& bounds);
    // The object the ray picks; null when it hits none.
    static engine::SceneObject* Pick(const engine::Scene& scene, const engine::ScreenRay& ray);
};
