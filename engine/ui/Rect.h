#pragma once
// An axis-aligned rectangle: a corner and a size (never negative once made through FromMinMax).
#include "engine/core/MathTypes.h"

namespace engine {

struct Rect {
    Vec2 min;   // lower-left corner (x right, y up)
    Vec2 size;  // width and height

    static Rect FromMinMax(Vec2 lower, Vec2 upper) {
        const Vec2 lo{lower.x < upper.x ? lower.x : upper.x, lower.y < upper.y ? lower.y : upper.y};
        const Vec2 hi{lower.x < upper.x ? upper.x : lower.x, lower.y < upper.y ? upper.y : lower.y};
        return {lo, hi - lo};
    }
    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    // Edges count as inside, so that two rectangles that touch leave no gap between them.
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    // The point at (u, v) of the rectangle, (0, 0) the lower-left corner and (1, 1) the upper-right.
    Vec2 PointAt(Vec2 uv) const { return {min.x + size.x * uv.x, min.y + size.y * uv.y}; }
};

}  // namespace engine
