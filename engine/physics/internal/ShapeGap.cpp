#include "engine/physics/internal/ShapeGap.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {

namespace {

constexpr float DEGENERATE = 1e-12f;  // a squared length below this is a point

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The squared distance between two segments: the closest pair of parameters, clamped to both
// segments in turn.
float SegmentSegmentSquared(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = Vec3::Dot(d1, d1);
    const float e = Vec3::Dot(d2, d2);
    const float f = Vec3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= DEGENERATE && e <= DEGENERATE) return Vec3::Dot(r, r);
    if (a <= DEGENERATE) {
        t = Clamp01(f / e);
    } else {
        const float c = Vec3::Dot(d1, r);
        if (e <= DEGENERATE) {
            s = Clamp01(-c / a);
        } else {
            const float b = Vec3::Dot(d1, d2);
            const float denominator = a * e - b * b;
            // Parallel (or nearly): any point of the first will do to start from.
            s = denominator > DEGENERATE * a * e ? Clamp01((b * f - c * e) / denominator) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

Vec3 InBox(const OrientedBox& box, Vec3 p) {
    const Vec3 d = p - box.centre;
    return {Vec3::Dot(d, box.axes[0]), Vec3::Dot(d, box.axes[1]), Vec3::Dot(d, box.axes[2])};
}

float Component(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// The squared distance between a box (in its own frame: centred, along the axes) and the segment
// a + t (b - a), t in 0..1. Each axis adds the square of how far the segment's point lies beyond
// the box's face, a quadratic in t between the parameters where the point crosses a face: so the
// distance is found exactly by the lowest point of each piece.
float SegmentBoxSquared(Vec3 a, Vec3 b, Vec3 half) {
    const Vec3 d = b - a;
    float cuts[8];
    int count = 0;
    cuts[count++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float di = Component(d, i);
        if (di == 0.0f) continue;
        const float ai = Component(a, i);
        const float hi = Component(half, i);
        for (const float face : {-hi, hi}) {
            const float t = (face - ai) / di;
            if (!(t > 0.0f && t < 1.0f)) continue;
            int at = count++;  // in order as they come: six at most
            for (; cuts[at - 1] > t; --at) cuts[at] = cuts[at - 1];
            cuts[at] = t;
        }
    }
    cuts[count++] = 1.0f;
    float best = INFINITY;
    for (int k = 0; k + 1 < count; ++k) {
        const float t0 = cuts[k];
        const float t1 = cuts[k + 1];
        const float middle = 0.5f * (t0 + t1);
        // q(t) = qa t² + qb t + qc over this piece.
        float qa = 0.0f;
        float qb = 0.0f;
        float qc = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float ai = Component(a, i);
            const float di = Component(d, i);
            const float hi = Component(half, i);
            const float x = ai + di * middle;
            if (x >= -hi && x <= hi) continue;
            const float offset = x > hi ? ai - hi : ai + hi;
            qa += di * di;
            qb += 2.0f * di * offset;
            qc += offset * offset;
        }
        const float t = qa > 0.0f ? std::clamp(-qb / (2.0f * qa), t0, t1) : t0;
        best = std::min(best, (qa * t + qb) * t + qc);
        if (best <= 0.0f) return 0.0f;
    }
    return std::max(best, 0.0f);
}

}  // namespace

float Gap(const RoundSegment& x, const RoundSegment& y) {
    return std::sqrt(SegmentSegmentSquared(x.a, x.b, y.a, y.b)) - x.radius - y.radius;
}

float Gap(const OrientedBox& box, float rounding, const RoundSegment& round) {
    return std::sqrt(SegmentBoxSquared(InBox(box, round.a), InBox(box, round.b), box.halfExtents)) - round.radius - rounding;
}

float Gap(const OrientedBox& x, const OrientedBox& y) {
    const Vec3 between = y.centre - x.centre;
    // How far apart the two boxes' shadows on `axis` lie (negative: they overlap there).
    auto apart = [&](Vec3 axis) {
        float reach = 0.0f;
        for (int i = 0; i < 3; ++i) {
            reach += Component(x.halfExtents, i) * std::fabs(Vec3::Dot(x.axes[i], axis));
            reach += Component(y.halfExtents, i) * std::fabs(Vec3::Dot(y.axes[i], axis));
        }
        return std::fabs(Vec3::Dot(between, axis)) - reach;
    };
    float gap = -INFINITY;
    for (int i = 0; i < 3; ++i) {
        gap = std::max(gap, apart(x.axes[i]));
        gap = std::max(gap, apart(y.axes[i]));
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vec3 axis = Vec3::Cross(x.axes[i], y.axes[j]);
            const float length = axis.Magnitude();
            // Edges that are (nearly) parallel: the faces' axes already stand for this one.
            if (length < 1e-5f) continue;
            gap = std::max(gap, apart(axis / length));
        }
    }
    return gap;
}

}  // namespace engine::internal
