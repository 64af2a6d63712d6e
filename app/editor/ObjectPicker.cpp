/*
 * Finds which object of a scene a ray points at, using axis-aligned boxes instead of the meshes
 * themselves. Pick asks BoundsOf for the box of each active object, tests it with Hit and keeps
 * the smallest box struck. Objects with nothing to show get a box only if IsMarker says they are
 * bare points.
 */
#include "editor/ObjectPicker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

engine::Bounds ObjectPicker::BoundsOf(const engine::SceneObject& object) {
    if (const auto* collider = object.GetComponent<engine::Collider>()) return collider->Bounds();
    const engine::Transform& transform = object.GetTransform();
    // Without a collider, the scale serves as the box's size, and rotation is not taken into
    // account.
    if (object.GetComponent<engine::MeshRenderer>()) return engine::Bounds(transform.Position(), transform.LossyScale());
    // An object that is no marker gets a box of no size, which Pick skips.
    const float side = IsMarker(object) ? 2.0f * MARKER_EXTENT : 0.0f;
    return engine::Bounds(transform.Position(), {side, side, side});
}

// A childless object with nothing but a Transform; one with children is a group and doesn't count.
bool ObjectPicker::IsMarker(const engine::SceneObject& object) {
    if (object.ChildCount() > 0) return false;
    for (const auto& component : object.Components()) {
        if (!dynamic_cast<const engine::Transform*>(component.get())) return false;
    }
    return true;
}

// The result is measured in lengths of `ray.direction`. From z -10 looking along +z, a box from z
// -1 to 1 is entered at 9 and left at 11, giving 9. Starting inside gives 0, and a box behind
// fails because its exit is below 0.
std::optional<float> ObjectPicker::Hit(const engine::ScreenRay& ray, const engine::Bounds& bounds) {
    // The slab test: the ray is inside the box between the latest entry and the earliest exit.
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::max();
    const float origin[] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float direction[] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const engine::Vec3 low = bounds.Min();
    const engine::Vec3 high = bounds.Max();
    const float min[] = {low.x, low.y, low.z};
    const float max[] = {high.x, high.y, high.z};
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces there is no crossing to divide for; the ray's origin must
        // already lie between them.
        if (std::abs(direction[axis]) < 1e-8f) {
            if (origin[axis] < min[axis] || origin[axis] > max[axis]) return std::nullopt;
            continue;
        }
        float near = (min[axis] - origin[axis]) / direction[axis];
        float far = (max[axis] - origin[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

engine::SceneObject* ObjectPicker::Pick(const engine::Scene& scene, const engine::ScreenRay& ray) {
    engine::SceneObject* picked = nullptr;
    float pickedVolume = std::numeric_limits<float>::max();
    float pickedDistance = std::numeric_limits<float>::max();
    for (const auto& object : scene.Objects()) {
        if (!object->ActiveInHierarchy()) continue;
        const engine::Bounds bounds = BoundsOf(*object);
        if (bounds.extents == engine::Vec3{}) continue;
        const std::optional<float> distance = Hit(ray, bounds);
        if (!distance) continue;
        const engine::Vec3 size = bounds.Size();
        const float volume = size.x * size.y * size.z;
        // Volume decides before distance, so a small object within or behind a large one can still
        // be picked: a 1x1x1 crate wins over a 22x1x4 floor of volume 88. Distance only settles
        // equal volumes.
        if (volume < pickedVolume || (volume == pickedVolume && *distance < pickedDistance)) {
            picked = object.get();
            pickedVolume = volume;
            pickedDistance = *distance;
        }
    }
    return picked;
}
