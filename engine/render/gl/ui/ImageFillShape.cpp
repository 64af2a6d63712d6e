#include "engine/render/gl/ui/ImageFillShape.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {

namespace {
constexpr float TWO_PI = 6.28318530717959f;

// Where a ray from the centre at `angle` (clockwise from up) leaves the unit square.
Vec2 EdgePoint(float angle) {
    const float dx = std::sin(angle);
    const float dy = std::cos(angle);
    const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * reach, 0.5f + dy * reach};
}

// A fan from the centre between two angles at most half a turn apart (so it stays convex),
// through every corner the sweep passes.
FillPolygon Wedge(float from, float to) {
    FillPolygon points;
    points.Add({0.5f, 0.5f});
    points.Add(EdgePoint(from));
    for (int k = 0; k < 4; ++k) {
        const float corner = TWO_PI * (0.125f + 0.25f * static_cast<float>(k));  // upper-right first
        if (corner > from && corner < to) points.Add(EdgePoint(corner));
    }
    points.Add(EdgePoint(to));
    // The sweep runs clockwise; every other shape winds counter-clockwise.
    std::reverse(points.begin() + 1, points.end());
    return points;
}

FillPolygon Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    FillPolygon points;
    for (const Vec2 p : {a, b, c, d}) points.Add(p);
    return points;
}
}  // namespace

FillShape ImageFillShape::Of(ImageType type, FillMethod method, float fillAmount) {
    FillShape shape;
    const float f = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
    if (type == ImageType::Simple || fillAmount >= 1.0f) {
        shape.Add(Quad({0, 0}, {1, 0}, {1, 1}, {0, 1}));
        return shape;
    }
    if (f <= 0.0f) return shape;
    switch (method) {
        case FillMethod::Horizontal: shape.Add(Quad({0, 0}, {f, 0}, {f, 1}, {0, 1})); break;
        case FillMethod::Vertical: shape.Add(Quad({0, 0}, {1, 0}, {1, f}, {0, f})); break;
        case FillMethod::Radial: {
            const float sweep = f * TWO_PI;
            if (f <= 0.5f) {
                shape.Add(Wedge(0.0f, sweep));
            } else {
                shape.Add(Wedge(0.0f, TWO_PI * 0.5f));
                shape.Add(Wedge(TWO_PI * 0.5f, sweep));
            }
            break;
        }
    }
    return shape;
}

}  // namespace engine::gl
