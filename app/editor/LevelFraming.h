#pragma once
// Where the editor's camera stands so that the whole level is seen in the part of the window the
// panels leave free: on a phone held upright that is the strip above the bottom panel, on a
// desktop the middle between the side panels. The camera keeps its rotation; only its position
// moves, back until the level fits and aside until it sits in the middle of that part.
#include <optional>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/physics/Bounds.h"
#include "engine/ui/IImmediateGui.h"

namespace engine {
class Scene;
}

class LevelFraming {
public:
    // The room left round the level, as a share of the free part (1 fits it edge to edge).
    static constexpr float MARGIN = 1.1f;

    // What the level shows: the objects drawn (colliders alone, such as trigger zones, may reach
    // far past the room); none when nothing is drawn.
    static std::optional<engine::Bounds> SeenBoundsOf(const engine::Scene& level);

    // The camera's position for a `rotation` and vertical `fieldOfViewDegrees` on a `screen` of
    // that size, with `level` inside `free`.
    static engine::Vec3 PositionFor(const engine::Bounds& level, engine::Quat rotation, float fieldOfViewDegrees, engine::Vec2 screen,
                                    const engine::GuiRect& free);
};
