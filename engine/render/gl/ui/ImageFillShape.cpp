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

// A fan from the centre between two angles less than half a turn apart (so it stays convex),
// through every corner the sweep passes.
std::vector<Vec2> Wedge(float from, float to) {
    std::vector<Vec2> points{{0.5f, 0.5f}, EdgePoint(from)};
    for (int k = 0; k < 4; ++k) {
        const float corner = TWO_PI * (0.125f + 0.25f * static_cast<float>(k));  // upper-right first
        if (corner > from && corner < to) points.push_back(EdgePoint(corner));
    }
    points.push_back(EdgePoint(to));
    // The sweep runs clockwise; every other shape winds counter-clockwise.
    std::reverse(points.begin() + 1, points.end());
    return points;
}
}  // namespace

std::vector<std::vector<Vec2>> ImageFillShape::Of(ImageType type, FillMethod method, float fillAmount) {
    const std::vector<Vec2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (type == ImageType::Simple || fillAmount >= 1.0f) return {whole};
    const float f = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return {};
    switch (method) {
        case FillMethod::Horizontal: return {{{0, 0}, {f, 0}, {f, 1}, {0, 1}}};
        case FillMethod::Vertical: return {{{0, 0}, {1, 0}, {1, f}, {0, f}}};
        case FillMethod::Radial: {
            const float sweep = f * TWO_PI;
            if (f <= 0.5f) return {Wedge(0.0f, sweep)};
            return {Wedge(0.0f, TWO_PI * 0.5f), Wedge(TWO_PI * 0.5f, sweep)};
        }
    }
    return {whole};
}

}  // namespace engine::gl
