#include "editor/LevelFraming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "editor/ObjectPicker.h"

namespace {

// The box's half size along a unit direction.
float HalfAlong(const engine::Vec3& extents, const engine::Vec3& direction) {
    return extents.x * std::abs(direction.x) + extents.y * std::abs(direction.y) + extents.z * std::abs(direction.z);
}

}  // namespace

std::optional<engine::Bounds> LevelFraming::SeenBoundsOf(const engine::Scene& level) {
    std::optional<engine::Bounds> seen;
    for (const auto& object : level.Objects()) {
        if (!object->ActiveInHierarchy() || !object->GetComponent<engine::MeshRenderer>()) continue;
        const engine::Bounds bounds = ObjectPicker::BoundsOf(*object);
        if (seen) {
            seen->Encapsulate(bounds);
        } else {
            seen = bounds;
        }
    }
    return seen;
}

engine::Vec3 LevelFraming::PositionFor(const engine::Bounds& level, engine::Quat rotation, float fieldOfViewDegrees, engine::Vec2 screen,
                                       const engine::GuiRect& free) {
    const engine::Vec3 right = rotation * engine::Vec3::Right();
    const engine::Vec3 up = rotation * engine::Vec3::Up();
    const engine::Vec3 forward = rotation * engine::Vec3::Forward();
    const float tanHalfHeight = std::tan(fieldOfViewDegrees * std::numbers::pi_v<float> / 360.0f);
    const float tanHalfWidth = tanHalfHeight * screen.x / std::max(screen.y, 1.0f);
    // The free part in the projection's terms: -1..1 across the screen, y up.
    const float left = 2.0f * free.x / screen.x - 1.0f;
    const float rightEdge = 2.0f * (free.x + free.width) / screen.x - 1.0f;
    const float top = 1.0f - 2.0f * free.y / screen.y;
    const float bottom = 1.0f - 2.0f * (free.y + free.height) / screen.y;
    const float halfWide = std::max((rightEdge - left) * 0.5f, 0.05f);
    const float halfHigh = std::max((top - bottom) * 0.5f, 0.05f);
    // Far enough that the box's near face fits (it looks the largest), in both directions.
    const float nearFace = std::max(HalfAlong(level.extents, right) * MARGIN / (halfWide * tanHalfWidth),
                                    HalfAlong(level.extents, up) * MARGIN / (halfHigh * tanHalfHeight));
    const float depth = nearFace + HalfAlong(level.extents, forward);
    // Aside, so that the box's middle lands in the middle of the free part.
    const float aside = (rightEdge + left) * 0.5f * depth * tanHalfWidth;
    const float above = (top + bottom) * 0.5f * depth * tanHalfHeight;
    return level.center - right * aside - up * above - forward * depth;
}
