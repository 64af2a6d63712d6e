#pragma once
// A capsule moved by displacement. Move() slides it along what it touches (collide-and-slide with
// convex sweeps) and keeps a small skin between it and every solid collider; it never ends a move
// inside one. It is a collider itself: triggers report it, dynamic bodies bump into it, casts hit
// it. It is moved only by Move() and by its transform, never by forces.
#include "engine/physics/Collider.h"

namespace engine {

// Which parts of the capsule touched something during the last Move (bits).
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(CollisionFlags flags, CollisionFlags flag) { return (static_cast<int>(flags) & static_cast<int>(flag)) != 0; }

class CharacterController : public Collider {
public:
    static void DeclareFields(FieldDeclarer<CharacterController>& fields);

    // Moves by `motion` (world units), sliding along surfaces; returns what was touched. Does
    // nothing while the controller is disabled.
    engine::CollisionFlags Move(Vec3 motion);
    engine::CollisionFlags CollisionFlags() const { return _collisionFlags; }
    // The last move ended standing on something.
    bool IsGrounded() const { return HasFlag(_collisionFlags, engine::CollisionFlags::Below); }

    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    float SkinWidth() const { return skinWidth; }
    void SetSkinWidth(float value) { skinWidth = value > 0.0001f ? value : 0.0001f; }
    // Surfaces at most this many degrees from horizontal count as ground.
    float SlopeLimit() const { return slopeLimit; }
    void SetSlopeLimit(float degrees) { slopeLimit = degrees; }

    engine::Bounds Bounds() const override;
    Vec3 ClosestPoint(Vec3 position) const override;
    ColliderGeometry Geometry() const override;

private:
    Vec3 PushedOut(internal::WorldCore& world, ColliderGeometry capsule) const;
    engine::CollisionFlags Classify(Vec3 normal) const;

    Vec3 center;
    float radius = 0.5f;
    float height = 2.0f;
    float skinWidth = 0.01f;
    float slopeLimit = 45.0f;
    engine::CollisionFlags _collisionFlags = engine::CollisionFlags::None;
    Vec3 _lastEnd;  // centre where the last move left the capsule
    bool _hasMoved = false;
};

}  // namespace engine
