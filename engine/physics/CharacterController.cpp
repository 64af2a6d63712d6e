#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/internal/Queries.h"
#include "engine/physics/internal/WorldCore.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

namespace {
const TypeRegistration<CharacterController> registration{"Engine.Physics.CharacterController"};

constexpr int MAX_SLIDES = 5;          // sweeps per move: enough for a floor, two walls and a ceiling
constexpr int MAX_PUSHES = 4;          // penetration fixes per move
constexpr float MIN_MOTION = 1e-5f;    // shorter motions are not swept
constexpr float MIN_APPROACH = 1e-3f;  // a surface met at a shallower angle than this is grazed, not hit
}  // namespace

void CharacterController::SetCenter(Vec3 value) {
    center = value;
    ShapeChanged();
}

void CharacterController::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CharacterController::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

ColliderGeometry CharacterController::Geometry() const { return CapsuleGeometry(center, radius, height, 1); }

engine::Bounds CharacterController::Bounds() const { return ShapeMath::CapsuleBounds(Geometry()); }

Vec3 CharacterController::ClosestPoint(Vec3 position) const {
    return ShapeMath::ClosestPointOnCapsule(Geometry(), position);
}

engine::CollisionFlags CharacterController::Classify(Vec3 normal) const {
    const float ground = std::cos(slopeLimit * DEG_TO_RAD);
    if (normal.y >= ground - 1e-4f) return CollisionFlags::Below;
    if (-normal.y >= ground - 1e-4f) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

// Moves the capsule out of whatever solid it overlaps, deepest first, and a skin further.
Vec3 CharacterController::PushedOut(internal::WorldCore& world, ColliderGeometry capsule) const {
    for (int i = 0; i < MAX_PUSHES; ++i) {
        const std::optional<internal::Penetration> penetration = internal::DeepestPenetration(world, *this, capsule);
        if (!penetration) break;
        capsule.position += penetration->normal * (penetration->depth + skinWidth);
    }
    return capsule.position;
}

// Collide and slide: sweep along what is left of the motion, stop a skin short of the first
// surface, keep only the part of the rest that runs along every surface met so far (along the
// crease where two meet), and sweep again.
engine::CollisionFlags CharacterController::Move(Vec3 motion) {
    internal::WorldCore* world = World();
    if (!world) return _collisionFlags = CollisionFlags::None;
    engine::CollisionFlags flags = CollisionFlags::None;
    ColliderGeometry capsule = Geometry();
    const Vec3 start = capsule.position;
    // Every move ends outside; only a teleport since (its transform set) may have left it inside.
    if (!_hasMoved || !(start == _lastEnd)) capsule.position = PushedOut(*world, capsule);

    Vec3 planes[MAX_SLIDES];
    int planeCount = 0;
    Vec3 remaining = motion;
    for (int slide = 0; slide < MAX_SLIDES; ++slide) {
        const float length = remaining.Magnitude();
        if (length <= MIN_MOTION) break;
        const Vec3 direction = remaining / length;
        const std::optional<internal::SweepHit> hit =
            internal::SweepCapsule(*world, *this, capsule, direction, length + skinWidth);
        const float approach = hit ? -Vec3::Dot(direction, hit->normal) : 0.0f;
        if (!hit || approach < MIN_APPROACH) {
            capsule.position += remaining;
            break;
        }
        // Stop where the gap along the surface's normal is one skin.
        const float travel = Clamp(hit->distance - skinWidth / approach, 0.0f, length);
        capsule.position += direction * travel;
        flags = flags | Classify(hit->normal);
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
    capsule.position = PushedOut(*world, capsule);

    Transform& t = GetTransform();
    t.SetPosition(t.Position() + (capsule.position - start));
    world->ControllerMoved(*this);
    _lastEnd = Geometry().position;
    _hasMoved = true;
    _collisionFlags = flags;
    return flags;
}

}  // namespace engine
