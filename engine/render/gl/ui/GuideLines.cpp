/*
 * Breaks each guide shape into coloured segments and adds them to the caller's list without
 * clearing it, so many shapes can share one list. For spheres and boxes `from` is the centre; only
 * a line uses `to`.
 */
#include "engine/render/gl/ui/GuideLines.h"

#include <cmath>

namespace engine::gl {

namespace {
constexpr float TWO_PI = 6.28318530717959f;

// `u` and `v` must be perpendicular unit vectors, or the result is an ellipse. Each step reuses
// the last end point, so neighbouring segments meet exactly; step 32 comes back to the start at a
// full turn.
void Circle(Vec3 center, float radius, Vec3 u, Vec3 v, ColorRGBA color, std::vector<GuideSegment>& out) {
    Vec3 previous = center + u * radius;
    for (int i = 1; i <= GuideLines::CIRCLE_SEGMENTS; ++i) {
        const float a = TWO_PI * static_cast<float>(i) / static_cast<float>(GuideLines::CIRCLE_SEGMENTS);
        const Vec3 next = center + (u * std::cos(a) + v * std::sin(a)) * radius;
        out.push_back({previous, next, color});
        previous = next;
    }
}
}  // namespace

void GuideLines::Append(const GuideShape& shape, std::vector<GuideSegment>& out) {
    switch (shape.kind) {
        case GuideKind::Line: out.push_back({shape.from, shape.to, shape.color}); return;
        case GuideKind::Sphere:
        case GuideKind::WireSphere:
            Circle(shape.from, shape.radius, Vec3::Right(), Vec3::Up(), shape.color, out);
            Circle(shape.from, shape.radius, Vec3::Right(), Vec3::Forward(), shape.color, out);
            Circle(shape.from, shape.radius, Vec3::Up(), Vec3::Forward(), shape.color, out);
            return;
        case GuideKind::WireBox: {
            const Vec3 h = shape.size * 0.5f;
            // Each bit of the index picks the side on one axis: corner 5, binary 101, is at +x,
            // -y, +z. `size` is the full extent, hence the half.
            auto corner = [&](int i) { return shape.from + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z}; };
            // Corners differing in one bit share an edge.
            for (int i = 0; i < 8; ++i) {
                for (int bit = 1; bit < 8; bit <<= 1) {
                    // Going only from a clear bit to a set one gives each edge once: corner 0
                    // leads to 1, 2 and 4, corner 5 only to 7, and 8 corners * 3 bits / 2 = 12
                    // edges.
                    if (!(i & bit)) out.push_back({corner(i), corner(i | bit), shape.color});
                }
            }
            return;
        }
        case GuideKind::WireMesh: {
            const auto count = static_cast<int>(shape.vertices.size());
            // One or two indices left over at the end form no triangle and are ignored.
            for (std::size_t t = 0; t + 2 < shape.triangles.size(); t += 3) {
                const int a = shape.triangles[t], b = shape.triangles[t + 1], c = shape.triangles[t + 2];
                // Checked before the casts below, which would turn a negative index into a huge
                // one.
                if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
                const auto& v = shape.vertices;
                out.push_back({v[static_cast<std::size_t>(a)], v[static_cast<std::size_t>(b)], shape.color});
                out.push_back({v[static_cast<std::size_t>(b)], v[static_cast<std::size_t>(c)], shape.color});
                out.push_back({v[static_cast<std::size_t>(c)], v[static_cast<std::size_t>(a)], shape.color});
            }
            return;
        }
    }
}

}  // namespace engine::gl
