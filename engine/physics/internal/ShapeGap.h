#pragma once
// How far apart two placed shapes are, in closed form, for the question a trigger asks: does it
// hold the other shape or not. The gap is the distance between the two surfaces while they are
// apart; at or below zero they touch or overlap, and how deep is not worked out.
//
// Spheres and capsules are both a segment grown by a radius (a sphere's segment is a point).
#include "engine/core/MathTypes.h"

namespace engine::internal {

struct RoundSegment {
    Vec3 a;  // for a capsule, the centres of its two caps
    Vec3 b;
    float radius = 0.0f;
};

// A box with any rotation: its centre, its three unit axes and its half size along each.
struct OrientedBox {
    Vec3 centre;
    Vec3 axes[3];
    Vec3 halfExtents;
};

float Gap(const RoundSegment& x, const RoundSegment& y);
// The box grown by `rounding` all round: its faces that much further out, its edges and corners
// rounded (Bullet's boxes, as spheres and capsules meet them).
float Gap(const OrientedBox& box, float rounding, const RoundSegment& round);
// Never more than the distance between the boxes (it is the widest gap along the axes that can
// separate two boxes), so zero or less exactly when they touch or overlap.
float Gap(const OrientedBox& x, const OrientedBox& y);

}  // namespace engine::internal
