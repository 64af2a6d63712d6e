#pragma once
// Collide and slide, apart from what it collides with: sweep along what is left of the motion,
// stop a skin short of the first surface, keep only the part of the rest that runs along every
// surface met so far (along the crease where two meet), and sweep again. The sweep is the
// caller's, so that the character controller and a bare Bullet world move a capsule alike.
#include <optional>

#include "engine/core/MathTypes.h"

namespace engine::internal {

// What a sweep met first.
struct SlideHit {
    float distance = 0.0f;  // along the sweep direction
    Vec3 normal;            // unit, facing the mover
};

constexpr int MAX_SLIDES = 5;  // sweeps per move: enough for a floor, two walls and a ceiling

struct SlideResult {
    Vec3 end;                  // where the capsule's centre comes to rest
    Vec3 normals[MAX_SLIDES];  // of the surfaces met, in the order met
    int normalCount = 0;
};

// `sweep(position, direction, distance)`: the first solid the capsule meets when it moves from
// `position` along the unit `direction`, within `distance`.
template <class Sweep>
SlideResult CollideAndSlide(Vec3 start, Vec3 motion, float skinWidth, Sweep&& sweep) {
    constexpr float MIN_MOTION = 1e-5f;    // shorter motions are not swept
    constexpr float MIN_APPROACH = 1e-3f;  // a surface met at a shallower angle than this is grazed, not hit
    SlideResult result;
    result.end = start;
    Vec3* planes = result.normals;
    int& planeCount = result.normalCount;
    Vec3 remaining = motion;
    for (int slide = 0; slide < MAX_SLIDES; ++slide) {
        const float length = remaining.Magnitude();
        if (length <= MIN_MOTION) break;
        const Vec3 direction = remaining / length;
        const std::optional<SlideHit> hit = sweep(result.end, direction, length + skinWidth);
        const float approach = hit ? -Vec3::Dot(direction, hit->normal) : 0.0f;
        if (!hit || approach < MIN_APPROACH) {
            result.end += remaining;
            break;
        }
        // Stop where the gap along the surface's normal is one skin.
        const float travel = Clamp(hit->distance - skinWidth / approach, 0.0f, length);
        result.end += direction * travel;
        remaining = direction * (length - travel);
        planes[planeCount++] = hit->normal;

        // Keep what runs along every plane met; two planes leave their crease; three, nothing.
        Vec3 along = remaining - hit->normal * Vec3::Dot(remaining, hit->normal);
        for (int i = 0; i < planeCount - 1; ++i) {
            if (Vec3::Dot(along, planes[i]) >= -1e-6f) continue;
            const Vec3 crease = Vec3::Cross(planes[i], hit->normal).Normalized();
            along = crease * Vec3::Dot(remaining, crease);
            for (int j = 0; j < planeCount - 1; ++j) {
                if (j != i && Vec3::Dot(along, planes[j]) < -1e-6f) along = Vec3::Zero();
            }
            break;
        }
        // Never slide back against the motion asked for: that is how corners make a capsule jitter.
        remaining = Vec3::Dot(along, motion) <= 0.0f ? Vec3::Zero() : along;
    }
    return result;
}

}  // namespace engine::internal
