/*
 * Moves an upright capsule by a displacement: push it out of overlaps if needed, slide it along
 * what the sweeps hit, push it out again, then shift the transform by the total change. The
 * surface normals met while sliding become the collision flags, which stay readable until the next
 * move. The end position is remembered so that the next move can tell whether something else has
 * moved or reshaped the capsule.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/internal/CollideAndSlide.h"
#include "engine/physics/internal/Queries.h"
#include "engine/physics/internal/WorldCore.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

namespace {
constexpr int MAX_PUSHES = 4;  // penetration fixes per move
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

Vec3 CharacterController::ClosestPoint(Vec3 position) const { return ShapeMath::ClosestPointOnCapsule(Geometry(), position); }

// With a limit of 45 degrees the threshold is about 0.707: a normal with y 0.8 is Below, -0.8 is
// Above and 0.5 is Sides. The small tolerance keeps a slope exactly at the limit from failing
// through rounding.
engine::CollisionFlags CharacterController::Classify(Vec3 normal) const {
    const float ground = std::cos(slopeLimit * DEG_TO_RAD);
    if (normal.y >= ground - 1e-4f) return CollisionFlags::Below;
    if (-normal.y >= ground - 1e-4f) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

// Moves the capsule out of whatever solid it overlaps, deepest first, and a skin further.
Vec3 CharacterController::PushedOut(internal::WorldCore& world, ColliderGeometry capsule) const {
    for (int i = 0; i < MAX_PUSHES; ++i) {
        // Queried again after each push, since leaving one solid can bring the capsule into
        // another.
        const std::optional<internal::Penetration> penetration = internal::DeepestPenetration(world, *this, capsule);
        if (!penetration) break;
        capsule.position += penetration->normal * (penetration->depth + skinWidth);
    }
    return capsule.position;
}

// Collide and slide (CollideAndSlide.h) between two pushes out of whatever the capsule overlaps.
engine::CollisionFlags CharacterController::Move(Vec3 motion) {
    internal::WorldCore* world = World();
    // Clearing the flags also makes IsGrounded() false.
    if (!world) return _collisionFlags = CollisionFlags::None;
    ColliderGeometry capsule = Geometry();
    // Taken before the first push, so that the shift applied to the transform includes it.
    const Vec3 start = capsule.position;
    // Every move ends outside; only a teleport since (its transform set) may have left it inside.
    if (!_hasMoved || !(start == _lastEnd)) capsule.position = PushedOut(*world, capsule);

    // Reuses the one capsule and overwrites its position, which therefore holds the last sweep's
    // start until the slide's end is stored below.
    auto sweep = [&](Vec3 from, Vec3 direction, float distance) -> std::optional<internal::SlideHit> {
        capsule.position = from;
        const std::optional<internal::SweepHit> hit = internal::SweepCapsule(*world, *this, capsule, direction, distance);
        if (!hit) return std::nullopt;
        return internal::SlideHit{hit->distance, hit->normal};
    };
    const internal::SlideResult slid = internal::CollideAndSlide(capsule.position, motion, skinWidth, sweep);
    engine::CollisionFlags flags = CollisionFlags::None;
    // Flags add up over the contacts: floor and wall together give Below | Sides, 5. Pushes add
    // none.
    for (int i = 0; i < slid.normalCount; ++i) flags = flags | Classify(slid.normals[i]);
    capsule.position = slid.end;
    const Vec3 end = PushedOut(*world, capsule);

    Transform& t = GetTransform();
    // The capsule's centre may be offset from the object, so the difference is applied, not the
    // end itself: a centre going from y 1 to 1.5 lifts the object by 0.5.
    t.SetPosition(t.Position() + (end - start));
    world->ControllerMoved(*this);
    // Read back through the transform instead of copying `end`: the next move compares exactly,
    // and a rounding difference would look like a teleport.
    _lastEnd = Geometry().position;
    _hasMoved = true;
    _collisionFlags = flags;
    return flags;
}

void CharacterController::DeclareFields(FieldDeclarer<CharacterController>& fields) {
    fields.Add("center", &CharacterController::center);
    fields.Add("radius", &CharacterController::radius).Min(0);
    fields.Add("height", &CharacterController::height).Min(0);
    // The same lower limit as in SetSkinWidth().
    fields.Add("skinWidth", &CharacterController::skinWidth).Min(0.0001);
    fields.Add("slopeLimit", &CharacterController::slopeLimit).Range(0, 180);
}

}  // namespace engine
