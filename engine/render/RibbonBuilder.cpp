/*
 * Builds triangles that face the camera and appends them to the vertex list given to Begin, which
 * has to be called first. Lines and trails both become a list of points with matching colours for
 * AddStrip, using scratch vectors that each call refills; particles go straight to AddQuad.
 */
#include "engine/render/RibbonBuilder.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Assert.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

// a and b are one edge, c and d the opposite one; the triangles a b c and b d c share the diagonal
// b-c.
void RibbonBuilder::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, ColorRGBA ca, ColorRGBA cb, ColorRGBA cc, ColorRGBA cd) {
    RIPOSTE_ASSERT(_out, "a ribbon built before Begin");
    _out->insert(_out->end(), {{a, ca}, {b, cb}, {c, cc}, {b, cb}, {d, cd}, {c, cc}});
}

void RibbonBuilder::AddStrip(const std::vector<Vec3>& points, const std::vector<ColorRGBA>& colors, float width) {
    if (points.size() < 2 || colors.size() != points.size() || width <= 0.0f) return;
    // Each point's side is across its direction of travel and the line of sight, so the strip
    // shows its full width to the camera.
    auto side = [&](std::size_t i) {
        // The direction runs from the previous point to the next, clamped at the ends: of three
        // points, the first uses p1 - p0, the middle p2 - p0 and the last p2 - p1.
        const Vec3 along = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        Vec3 across = Vec3::Cross(along, _eye - points[i]).Normalized();
        if (across.SqrMagnitude() == 0.0f) across = _right;  // seen end on
        return across * (width * 0.5f);
    };
    Vec3 previousSide = side(0);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 nextSide = side(i + 1);
        AddQuad(points[i] - previousSide, points[i] + previousSide, points[i + 1] - nextSide, points[i + 1] + nextSide, colors[i],
                colors[i], colors[i + 1], colors[i + 1]);
        // Neighbouring quads share this side, so the strip has no gap at a bend; n points give n -
        // 1 quads.
        previousSide = nextSide;
    }
}

void RibbonBuilder::AddLine(const LineRenderer& line) {
    _colors.assign(line.Positions().size(), line.Color());
    AddStrip(line.Positions(), _colors, line.Width());
}

void RibbonBuilder::AddTrail(const TrailRenderer& trail, double now) {
    _points.clear();
    _colors.clear();
    for (const TrailPoint& p : trail.Points()) {
        // Subtracted as doubles and only then narrowed, so a large game time doesn't cost the age
        // its precision.
        const float age = static_cast<float>(now - p.time);
        if (age > trail.Time()) continue;  // faded already; the trail drops it on its next frame
        _points.push_back(p.position);
        _colors.push_back(trail.ColorAtAge(age));
    }
    AddStrip(_points, _colors, trail.Width());
}

void RibbonBuilder::AddParticles(const ParticleSystem& particles) {
    // Corners lie half a size from the centre along each axis: size 0.2 gives offsets of 0.1.
    const float half = particles.StartSize() * 0.5f;
    const Vec3 r = _right * half;
    const Vec3 u = _up * half;
    for (const Particle& p : particles.Particles()) {
        const ColorRGBA c = particles.StartColor();
        AddQuad(p.position - r - u, p.position + r - u, p.position - r + u, p.position + r + u, c, c, c, c);
    }
}

}  // namespace engine
